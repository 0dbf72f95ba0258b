#include "components/cupertinoAction.h"

#include "components/myText.h"

#include <QHBoxLayout>

CupertinoAction::CupertinoAction(Icon icon, std::function<void()> onTap, const QString& label, QWidget* parent)
    : InkTile(parent)
{
    setFill(Styles::withOpacity(Qt::white, 0.92));
    setOnTap(std::move(onTap));
    setFixedHeight(57);
    auto* row = new QHBoxLayout(this);
    row->addStretch();
    row->addWidget(new IconView(icon, 20, Styles::muted));
    row->addSpacing(12);
    row->addWidget(new MyText(label, TextStyle {.weight = 500, .size = 14, .color = Styles::muted, .letterSpacing = 0.4}));
    row->addStretch();
}

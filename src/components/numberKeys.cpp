#include "components/numberKeys.h"

#include "components/button.h"
#include "components/myIconButton.h"
#include "core/utils.h"

#include <QGridLayout>

int NumberKeys::cellWidth(qsizetype keyCount)
{
    const bool few = keyCount <= 20;
    if (Utils::isMobile())
        return few ? 60 : 46;
    return few ? 100 : 80;
}

static QWidget* numberKey(const QString& label, const std::function<void(const QString&)>& onKey)
{
    ButtonOptions o;
    o.backgroundColor = Styles::muted;
    o.elevation = Utils::isMobile() ? 0 : 1;
    o.fontColor = Styles::cream;
    o.fontSize = Utils::isMobile() ? 16 : 30;
    o.fontWeight = 500;
    o.key = label;
    o.mainAxisAlignment = MainAxisAlignment::center;
    o.mainAxisSize = MainAxisSize::max;
    o.title = label.toUpper();
    o.titlePadding = QMargins();
    return new Button([label, onKey] { onKey(label); }, o);
}

NumberKeys::NumberKeys(const QStringList& labels, std::function<void(const QString&)> onKey, std::function<void()> onBackspace,
    QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NumberKeys"));
    const int cell = cellWidth(labels.size());
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(3);
    m_columns = labels.size() > 12 ? 4 : 3;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        QWidget* key = nullptr;
        if (labels[i] == QLatin1String("backspace")) {
            IconButtonLook look;
            look.iconColor = Styles::cream;
            look.key = QStringLiteral("backspace");
            look.onTap = onBackspace;
            key = new MyIconButton(Icons::backspace, look);
        } else {
            key = numberKey(labels[i], onKey);
        }
        key->setFixedSize(cell, cell);
        grid->addWidget(key, int(i / m_columns), int(i % m_columns));
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

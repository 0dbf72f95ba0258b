/*
 * Shows the given page name in large centred text above a short muted note, held in the middle by
 * stretches; the name also becomes the object name.
 */
#include "widgets/missingPage.h"

#include "components/myText.h"

#include <QVBoxLayout>

MissingPage::MissingPage(const QString& pageName, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(pageName);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(new MyText(pageName, TextStyle { .weight = 500, .size = 24, .color = Styles::cream, .alignment = Qt::AlignCenter }));
    layout->addWidget(new MyText(QStringLiteral("This page is not part of this build yet."),
        TextStyle { .size = 14, .color = Styles::muted, .alignment = Qt::AlignCenter }));
    layout->addStretch();
}

/*
 * Stacks a section's title and text in a zero-margin column spaced by gap, and skips whichever
 * string is empty.
 */
#include "components/textSectionView.h"

#include <QVBoxLayout>

TextSectionView::TextSectionView(const TextSection& section, const TextStyle& titleStyle, double gap, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TextSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // gap truncates to whole pixels. When one part is missing the spacing never shows, because it
    // only separates two widgets.
    column->setSpacing(int(gap));
    if (!section.title.isEmpty()) {
        auto* title = new MyText(section.title, titleStyle);
        title->setObjectName(QStringLiteral("sectionTitle"));
        column->addWidget(title);
    }
    if (!section.text.isEmpty()) {
        auto* text = new MyText(section.text, TextStyle {.weight = 300, .size = 14, .color = Styles::muted});
        text->setObjectName(QStringLiteral("sectionText"));
        column->addWidget(text);
    }
}

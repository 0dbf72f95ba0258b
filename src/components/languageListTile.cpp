/*
 * Builds one tappable language row: a title over an optional subtitle on the left and a radio icon
 * on the right. The current flag is fixed at construction and reported to accessibility as a
 * checked radio button.
 */
#include "components/languageListTile.h"

#include "components/iconView.h"
#include "components/myText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

void LanguageListTile::addAccessibleState(QAccessible::State& state) const
{
    // The checked state comes from the flag given at construction and never changes, so the sheet
    // rebuilds its rows to move the mark.
    state.checkable = true;
    state.checked = m_current;
}

LanguageListTile::LanguageListTile(std::function<void()> onTap, const QString& title, const QString& subtitle, bool isCurrent, QWidget* parent)
    : InkTile(parent)
    , m_current(isCurrent)
{
    setOnTap(std::move(onTap));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(24, 12, 24, 12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleView = new MyText(title, TextStyle {.weight = 500, .size = 16, .color = Styles::cream});
    titleView->setObjectName(QStringLiteral("title"));
    texts->addWidget(titleView);
    // Without a subtitle, a 12-pixel gap stands in its place so the row keeps about the same
    // height.
    if (subtitle.isEmpty()) {
        texts->addSpacing(12);
    } else {
        auto* sub = new MyText(subtitle, TextStyle {.weight = 300, .size = 13, .color = Styles::readableOn(Styles::muted, Styles::dark)});
        sub->setObjectName(QStringLiteral("subtitle"));
        texts->addWidget(sub);
    }
    row->addLayout(texts, 1);
    auto* mark = new IconView(isCurrent ? Icons::radioOn : Icons::radioOff, 22, isCurrent ? Styles::accentOnDark : Styles::mutedOnDark);
    mark->setObjectName(QStringLiteral("radio"));
    row->addWidget(mark);
}

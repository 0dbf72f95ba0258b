/*
 * Turns a list of technology cards into StaffPicker rows, one per card name, and maps the picker's
 * chosen row index back to the card it came from.
 */
#include "backOffice/technologyCardDialog.h"

TechnologyCardDialog::TechnologyCardDialog(const QList<TechnologyCard>& cards, QWidget* parent)
    : StaffPicker(QStringLiteral("Захиалгууд"), rowsOf(cards), 127, parent)
{
    setObjectName(QStringLiteral("TechnologyCardDialog"));
}

QList<StaffPicker::Row> TechnologyCardDialog::rowsOf(const QList<TechnologyCard>& cards)
{
    QList<Row> rows;
    for (const TechnologyCard& card : cards)
        rows.append({card.name, QString()});
    return rows;
}

QCoro::Task<std::optional<TechnologyCard>> TechnologyCardDialog::pick(QList<TechnologyCard> cards)
{
    const std::optional<qsizetype> index = co_await choose(new TechnologyCardDialog(cards), false, Navigator::BackKey::closes);
    // No index, or one outside cards, yields nothing rather than reading out of range.
    if (!index || *index < 0 || *index >= cards.size())
        co_return std::nullopt;
    co_return cards[*index];
}

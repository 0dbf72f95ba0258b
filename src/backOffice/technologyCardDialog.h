#pragma once

#include "backOffice/staffPicker.h"
#include "models/technologyCard.h"

// The picker of a technology card: "Захиалгууд", one row per card name.
class TechnologyCardDialog : public StaffPicker
{
    Q_OBJECT
public:
    explicit TechnologyCardDialog(const QList<TechnologyCard>& cards, QWidget* parent = nullptr);

    // The chosen card, nothing when closed; a tap outside does not close
    // it, the back key does.
    static QCoro::Task<std::optional<TechnologyCard>> pick(QList<TechnologyCard> cards);

private:
    static QList<Row> rowsOf(const QList<TechnologyCard>& cards);
};

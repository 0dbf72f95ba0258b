#pragma once

#include "core/enums.h"

#include <QWidget>

class Cards;

// The page of the member's payment cards under the page app bar.
class CardsWidget : public QWidget
{
    Q_OBJECT
public:
    CardsWidget(const QString& title, ActionType mode, QWidget* parent = nullptr);

    Cards* cards() const { return m_cards; }

private:
    Cards* m_cards;
};

#pragma once

#include "components/refreshPage.h"
#include "core/enums.h"
#include "models/giftcard.h"

// The member's gift cards as the app state holds them, reloaded on first
// show and on a pull. Looks the same whatever it is opened with.
class GiftCardsWidget : public RefreshPage
{
    Q_OBJECT
public:
    GiftCardsWidget(ActionType mode, int number, const QString& text, QWidget* parent = nullptr);

    // The amount of a card without a picture: thousands, then "к".
    static QString amountText(double amount);

private:
    void redraw();
    static QWidget* plainCard(const Giftcard& card);
};

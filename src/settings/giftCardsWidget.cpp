/*
 * Shows the gift cards held in DataProvider as a page that can be refreshed, where the refresh
 * task asks the provider for gift cards again. Each DataProvider::changed signal rebuilds every
 * row from the provider's current list. A card with an image URL becomes a StatusPictureCard, and
 * a card without one becomes a bordered frame with its promo code and amount. The constructor
 * ignores its mode, number and text arguments.
 */
#include "settings/giftCardsWidget.h"

#include "components/myText.h"
#include "components/pageAppBar.h"
#include "core/spacing.h"
#include "core/styles.h"
#include "providers/dataProvider.h"
#include "settings/statusPictureCard.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

GiftCardsWidget::GiftCardsWidget(ActionType, int, const QString&, QWidget* parent)
    : RefreshPage(new PageAppBar(QString(), PageAppBarOptions { .titleKey = QStringLiteral("gift_cards") }),
        []() -> QCoro::Task<void> { co_await DataProvider::instance().reqGiftCards(); }, parent)
{
    setObjectName(QStringLiteral("GiftCardsWidget"));
    // The cream cards' texts stand on the page's own dark, whatever the theme.
    Styles::setGround(this, Styles::dark);
    // Only the sides get a margin, so the flex spacing added in redraw alone sets the vertical
    // gaps.
    rows()->setContentsMargins(int(flex2), 0, int(flex2), 0);
    // Any provider change triggers a redraw, even one that has nothing to do with gift cards.
    // Because redraw clears the rows first, repeated signals never stack cards.
    connect(&DataProvider::instance(), &DataProvider::changed, this, &GiftCardsWidget::redraw);
    // Draws whatever the provider already holds, before any refresh has finished.
    redraw();
}

QString GiftCardsWidget::amountText(double amount)
{
    // For example, 2500 is passed to toMoney as 2.5 and then gets "к" appended. How 2.5 looks
    // depends on toMoney.
    return ExtendedDouble::toMoney(amount / 1000) + QStringLiteral("к");
}

QWidget* GiftCardsWidget::plainCard(const Giftcard& card)
{
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("plainGiftCard"));
    // The object-name selector limits the border and radius to this frame, so the texts inside it
    // get no border.
    box->setStyleSheet(QStringLiteral("#plainGiftCard { border: 1px solid %1; border-radius: 8px; }").arg(Styles::divider.name()));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(int(flex2), int(flex2), int(flex2), int(flex2));
    // Stretch factor 1 lets the promo code take the free width, which pushes the amount to the
    // right edge.
    row->addWidget(new MyText(card.promoCode, TextStyle { .size = 24, .color = Styles::cream }), 1);
    auto* amount = new MyText(amountText(card.amount), TextStyle { .weight = 700, .size = 24, .color = Styles::cream });
    amount->setObjectName(QStringLiteral("amount"));
    row->addWidget(amount);
    return box;
}

void GiftCardsWidget::redraw()
{
    // Removes the previous rows so that each redraw replaces the list instead of adding to it.
    clearRows();
    for (const Giftcard& card : DataProvider::instance().giftCards) {
        // Each card gets flex above and below it, so two neighbouring cards end up 2 × flex apart.
        rows()->addSpacing(int(flex));
        if (card.imageUrl.isEmpty())
            rows()->addWidget(plainCard(card));
        else
            rows()->addWidget(new StatusPictureCard(card.imageUrl, card.status, { .aspect = 1011.0 / 638.0, .labelOffset = QPoint(12, 24) }));
        rows()->addSpacing(int(flex));
    }
    // Keeps the cards at the top when they don't fill the page. With no cards, this stretch is the
    // only row.
    rows()->addStretch(1);
}

#pragma once

#include "models/chefOrder.h"
#include "widgets/kitchen/chefOrderCard.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class PageAppBar;
class PressWatch;
class RefreshFrame;
class StaggeredGridLayout;

// The frame of the cook's tabs: the app bar with the reload question and a
// pull-to-refresh grid of order cards, refreshed once after the first frame.
// Only the cards in or near the view are shown.
class ChefOrderTab : public QWidget
{
    Q_OBJECT
public:
    // In the order shown.
    const QList<ChefOrderCard*>& cards() const { return m_cards; }
    RefreshFrame* frame() const { return m_frame; }
    PageAppBar* appBar() const { return m_appBar; }
    const QList<ChefOrder>& orders() const { return m_orders; }
    // The cards whose place is in or near the view.
    QList<ChefOrderCard*> cardsInView() const;

protected:
    ChefOrderTab(const QString& name, const QString& title, const QString& hint, ChefOrderCard::Options cardOptions, QWidget* parent = nullptr);

    virtual QCoro::Task<void> refresh() = 0;
    // Keeps the card of each order shown unchanged, by its number, and
    // makes, drops and places only the others. While a press is down on the
    // grid the list waits for its release, and the last one set shows then;
    // so does the placing of one set before the press and not laid out yet.
    void setOrders(const QList<ChefOrder>& orders);
    // The tab's own list, asked for over REST; a failure keeps it.
    QCoro::Task<void> reload(OrderStatus status);
    // Asks about an order or, with an item id, one of its dishes: the
    // answer. The question closes unanswered once a list without them is set;
    // none opens for them once a list waiting for the release lacks them.
    QCoro::Task<std::optional<QString>> ask(const QString& title, const QString& note, const QString& orderNo, const QString& itemId = QString());
    // On "yes" to the question asked, the move under the loading dialog.
    static QCoro::Task<std::optional<MyResult>> confirmMove(QCoro::Task<std::optional<QString>> asked, ChefOrder order, OrderStatus status);

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeOrders(const QList<ChefOrder>& orders);
    // Sets the list that waited for a press's release.
    void showHeld();
    void askReload();
    // Closes the open question when its order or dish has left the list.
    void closeQuestionIfGone();
    // Shows the cards in view and hides the others: a card out of view is
    // placed but neither painted nor ticked.
    void showCardsInView();
    void fitCards(const QList<ChefOrderCard*>& made);
    // The view in the grid, with the margin beyond its edges.
    QRect seenRect() const;

    PageAppBar* m_appBar;
    QWidget* m_grid;
    StaggeredGridLayout* m_layout;
    RefreshFrame* m_frame;
    PressWatch* m_press;
    ChefOrderCard::Options m_cardOptions;
    QList<ChefOrder> m_orders;
    // The list set while a press was down, shown once it is let go.
    std::optional<QList<ChefOrder>> m_held;
    QList<ChefOrderCard*> m_cards;
    // The card width and the sizes the cards are fitted to.
    ChefOrderCard::Fit m_fitted;
    bool m_refreshAsked = false;
    // The open question, by the order's number and the dish's item id.
    struct Question
    {
        QPointer<QWidget> dialog;
        QString orderNo;
        QString itemId;
    };
    Question m_question;
};

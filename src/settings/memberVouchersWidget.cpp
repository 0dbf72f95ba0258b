/*
 * Shows the member's vouchers from DataProvider as a refreshable page, where the refresh task
 * requests vouchers from the provider. Each DataProvider::changed signal clears the rows and lays
 * the cards out again from the current list. Each voucher becomes an inset StatusPictureCard with
 * its status label at the right, and a tap on it only gives visual feedback.
 */
#include "settings/memberVouchersWidget.h"

#include "components/pageAppBar.h"
#include "core/spacing.h"
#include "providers/dataProvider.h"
#include "settings/statusPictureCard.h"

#include <QVBoxLayout>

MemberVouchersWidget::MemberVouchersWidget(ActionType, int, const QString&, QWidget* parent)
    : RefreshPage(new PageAppBar(QString(), PageAppBarOptions { .titleKey = QStringLiteral("vouchers") }),
        []() -> QCoro::Task<void> { co_await DataProvider::instance().reqMemberVouchers(); }, parent)
{
    setObjectName(QStringLiteral("MemberVouchersWidget"));
    connect(&DataProvider::instance(), &DataProvider::changed, this, &MemberVouchersWidget::redraw);
    redraw();
}

void MemberVouchersWidget::redraw()
{
    clearRows();
    const QList<Voucher>& vouchers = DataProvider::instance().vouchers;
    // An empty list gets no top spacing and no cards, only the stretch.
    if (vouchers.isEmpty()) {
        rows()->addStretch(1);
        return;
    }
    rows()->addSpacing(int(flex2));
    // The same flex2 value is used both as the card's side inset and as the gap between cards.
    const int side = int(flex2);
    for (qsizetype i = 0; i < vouchers.size(); ++i) {
        // With aspect 1.75, a 350-wide card is 200 high. The inset keeps the picture flex2 away
        // from both sides.
        auto* card = new StatusPictureCard(vouchers[i].imageUrl, vouchers[i].status,
            { .aspect = 1.75, .inset = QMargins(side, 0, side, 0), .labelOffset = QPoint(12, 8), .labelAtRight = true });
        // Ripples and does nothing else.
        card->setOnTap([] {});
        rows()->addWidget(card);
        // The last card gets flex4 below it and every other card gets flex2, which leaves extra
        // room at the end of the list.
        rows()->addSpacing(i == vouchers.size() - 1 ? int(flex4) : int(flex2));
    }
    rows()->addStretch(1);
}

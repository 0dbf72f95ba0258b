/*
 * Builds a bottom sheet holding a header and a select-mode card list for the current member sale,
 * shows it, and waits until it closes.
 */
#include "card/cardsModal.h"

#include "card/cards.h"
#include "components/navigator.h"
#include "core/styles.h"
#include "providers/dataProvider.h"
#include "widgets/modals/modalHeader.h"
#include "widgets/payment/settledCloser.h"

#include <QVBoxLayout>

QCoro::Task<void> cardsModal(double amount)
{
    Navigator* navigator = Utils::navigatorKey();
    if (!navigator)
        co_return;
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("cardsModal"));
    Styles::setGround(sheet, Qt::white);
    auto* cards = new Cards(ActionType::select, amount, DataProvider::instance().memberSale.id);
    // The list keeps the sheet so that a successful payment on Android can close it.
    cards->sheet = sheet;
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new ModalHeader);
    layout->addWidget(cards, 1);
    closeOnceSettled(sheet);
    // A tap outside does not close the sheet but the back key does; it opens with a height share
    // of 0.9 and a minimum share of 0.5.
    co_await navigator->showBottomSheet(sheet,
        Navigator::SheetOptions { .dismissible = false, .backKey = Navigator::BackKey::closes, .background = Qt::transparent, .topRadius = 16,
            .heightShare = 0.9, .minShare = 0.5 });
}

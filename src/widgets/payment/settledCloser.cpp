/*
 * Checks DataProvider's current order after the overlay's first frame and again at each
 * DataProvider change, and closes the overlay's route once the order is settled.
 */
#include "widgets/payment/settledCloser.h"

#include "components/firstFrame.h"
#include "components/navigator.h"
#include "providers/dataProvider.h"

void closeOnceSettled(QWidget* overlay)
{
    // The guarded pointer makes a late check skip an overlay that has been destroyed.
    auto check = [overlay = QPointer<QWidget>(overlay)] {
        Navigator* navigator = Utils::navigatorKey();
        if (overlay && navigator && DataProvider::instance().memberSale.isSettled())
            navigator->closeRouteOf(overlay);
    };
    QObject::connect(&DataProvider::instance(), &DataProvider::changed, overlay, check);
    afterFirstFrame(overlay, check);
}

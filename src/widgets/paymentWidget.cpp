/*
 * Stores the branch and the two order flags as public constants; MissingPage gets only the page's
 * object name.
 */
#include "widgets/paymentWidget.h"

PaymentWidget::PaymentWidget(Branch branch, bool isExistingSale, bool isFreeOrder, QWidget* parent)
    : MissingPage(QStringLiteral("PaymentWidget"), parent)
    , branch(std::move(branch))
    , isExistingSale(isExistingSale)
    , isFreeOrder(isFreeOrder)
{
}

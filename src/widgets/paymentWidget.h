#pragma once

#include "models/branch.h"
#include "widgets/missingPage.h"

// The payment page of DataProvider's current order, for the given branch.
class PaymentWidget : public MissingPage
{
    Q_OBJECT
public:
    PaymentWidget(Branch branch, bool isExistingSale, bool isFreeOrder, QWidget* parent = nullptr);

    const Branch branch;
    const bool isExistingSale;
    const bool isFreeOrder;
};

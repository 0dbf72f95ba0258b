#pragma once

#include "invoice/invoicePane.h"

// The hub's "Орлого": the stock that the branch received.
class InvoiceInWidget : public InvoicePane
{
    Q_OBJECT
public:
    explicit InvoiceInWidget(QWidget* parent = nullptr)
        : InvoicePane(InvoiceType::income, QStringLiteral("Орлого"), QStringLiteral("InvoiceInWidget"), parent)
    {
    }
};

#pragma once

#include "invoice/invoicePane.h"

// The hub's "Зарлага": the stock that the branch gave.
class InvoiceOutWidget : public InvoicePane
{
    Q_OBJECT
public:
    explicit InvoiceOutWidget(QWidget* parent = nullptr)
        : InvoicePane(InvoiceType::outgoing, QStringLiteral("Зарлага"), QStringLiteral("InvoiceOutWidget"), parent)
    {
    }
};

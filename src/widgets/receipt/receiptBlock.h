#pragma once

#include "models/memberSalePosApi.h"

#include <QWidget>
#include <functional>

// The thank-you view's e-receipt: a citizen's amount and lottery number
// with copy icons, the QR code and, on Windows, the quick-registration
// button; an organisation's one line. Nothing for an unsuccessful record.
class ReceiptBlock : public QWidget
{
    Q_OBJECT
public:
    ReceiptBlock(const MemberSalePosApi& record, std::function<void()> onEasyRegister, QWidget* parent = nullptr);

    // The organisation's line: number, name and the amount in money format.
    static QString organisationText(const MemberSalePosApi& record);

private:
    void addCitizen(const MemberSalePosApi& record, std::function<void()> onEasyRegister);
    void addCopyRow(const QString& name, const QString& label, const QString& shown, const QString& copied, int closeAfterMs);
};

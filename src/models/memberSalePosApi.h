/*
 * One e-receipt record as text fields plus two flags. MemberSale reads success to pick a record,
 * and sends the whole list in the mail body.
 */
#pragma once

#include "core/jsonText.h"

#include <QList>
#include <QString>
#include <optional>

// A VAT e-receipt record of an order.
struct MemberSalePosApi
{
    QString amount;
    QString lottery;
    QString qrData;
    QString billType;
    QString customerNo;
    QString customerName;
    QString billId;
    QString registerNo;
    bool success = false;
    bool isReturned = false;

    static std::optional<MemberSalePosApi> fromJson(const Json& json);
    static Json toMapItems(const QList<MemberSalePosApi>& records);
};

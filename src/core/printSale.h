#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// What a printed receipt reads of a paid order: its header, its lines and
// its e-receipt records, as the order holds them.
struct PrintSale
{
    struct Line
    {
        QString itemName;
        double qty = 0;
        double discountedPrice = 0;
        double priceTotal = 0;
    };

    struct PosApi
    {
        bool success = false;
        std::optional<QString> customerNo;
        std::optional<QString> customerName;
        std::optional<QString> billId;
        std::optional<QString> lottery;
        std::optional<QString> amount;
        std::optional<QString> qrData;
    };

    qint64 no = 0;
    QDateTime date;
    std::optional<QString> tableNo;
    double pricePaid = 0;
    QList<Line> items;
    QList<PosApi> posapis;
};

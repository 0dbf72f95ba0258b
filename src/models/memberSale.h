#pragma once

#include "core/enums.h"
#include "core/jsonText.h"
#include "core/myResult.h"
#include "core/printSale.h"
#include "models/memberSaleItem.h"
#include "models/memberSalePayment.h"
#include "models/memberSalePaymentMethod.h"
#include "models/memberSalePosApi.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

// An order, with its lines, payments, allowed payment methods and
// e-receipt records. A default-made order is the empty order.
struct MemberSale
{
    QString id;
    qint64 no = 0;
    QString tableNo;
    qint64 saleDeviceType = 0;
    QString branchId;
    QString serviceEmployeeId;
    std::optional<QDateTime> date;
    std::optional<std::chrono::microseconds> arrivalTime;
    OrderType orderType = OrderType::restaurant;
    std::optional<double> price = 0.0;
    std::optional<double> voucherPercent = 0.0;
    std::optional<double> pricePay = 0.0;
    std::optional<double> pricePaid = 0.0;
    OrderStatus orderStatus = OrderStatus::pending;
    bool isPrint = false;
    qint64 posApiBillType = 1;
    QString posApiCustomerName;
    QString posApiCustomerNo;
    QList<MemberSaleItem> items;
    QList<MemberSalePaymentMethod> paymentMethods;
    QList<MemberSalePayment> payments;
    QList<MemberSalePosApi> posapis;

    static std::optional<MemberSale> fromJson(const Json& json);

    bool isNewVip() const;
    bool isCanPrint() const;
    // Paid, ready or completed: nothing is left to pay.
    bool isSettled() const;
    bool isEbarimtCompleted() const;
    MemberSalePosApi firstPosApi() const;
    // What the receipt printer reads of this order.
    PrintSale toPrintSale() const;
    QColor statusColor() const { return colorOfStatus(orderStatus); }
    static QColor colorOfStatus(OrderStatus status);

    // Bodies.
    Json toMap() const;
    static Json toMapItems(const QList<MemberSaleItem>& lines);
    static Json toMapSendEbarimtInfo(const MemberSale& order);
    static Json toMapPay(const QString& memberSaleId, const QString& branchId, double price, qint64 paymentType);
    static Json toMapUpdateEbarimtInfo(const QString& id, qint64 type, const QString& name, const QString& no);

    // Backend requests.
    static QCoro::Task<MyResult> requestItem(QString id);
    static QCoro::Task<MyResult> requestItemWithNo(QString no);
    static QCoro::Task<MyResult> requestItems(int page);
    static QCoro::Task<MyResult> requestCreate(MemberSale order);
    static QCoro::Task<MyResult> requestAddSaleItems(QString saleId, QList<MemberSaleItem> lines);
    static QCoro::Task<MyResult> requestCancel(QString id);
    static QCoro::Task<MyResult> requestReturn(QString saleId, QString saleItemId, qint64 qty);
    static QCoro::Task<MyResult> requestEbarimtTakeAgain(QString saleId);
    static QCoro::Task<MyResult> requestEbarimtSendMail(QString email, MemberSale order);
    static QCoro::Task<MyResult> requestUpdateServiceEmployee(QString id, QString employeeId);
    static QCoro::Task<MyResult> requestUpdateEbarimtInfo(QString id, qint64 type, QString name, QString no);
    static QCoro::Task<MyResult> requestPay(Json body);
    static QCoro::Task<MyResult> requestRepeatPurchaseCheck(QString memberId, QString branchId, QList<MemberSaleItem> lines);

    // Resets the app-wide state of the current order. With paymentCancelled
    // the cart lines stay for a new try.
    static void clear(bool paymentCancelled = false);
    // Installed by the payment hub: forgets the order it follows. clear calls it last.
    static inline std::function<void()> disconnectPaymentHub;
};

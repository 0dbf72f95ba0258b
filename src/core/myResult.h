#pragma once

#include "core/jsonText.h"

#include <QList>
#include <QString>
#include <optional>

class AppVersion;
struct ChefOrder;
class CustomNotification;
class Employee;
class EmployeePosition;
class Member;
class MyImage;
struct Branch;
struct MemberSale;
class RestaurantMenu;
struct RepeatPurchase;
struct QpayCard;
struct Voucher;
struct Giftcard;
struct WalletHistory;
struct Invoice;
struct BranchMaterialItem;
// Records of the later back-office pages.
struct RequestOrder;
struct Inventory;
struct MasterSample;
struct ReportBranchSaleProduct;
struct ReportBranchSalePayment;
struct Attendance;
struct TimeBalance;
struct MakeTechnology;
struct TechnologyCard;
struct SalaryTseh;
struct Salary;
struct SalaryDate;
struct SalaryFinish;
struct InvoiceBalance;
struct Qpay;
struct SocialPay;
struct TokiInvoice;
struct PassPayInvoice;
struct QpayCardRegisterResponse;
struct QpayCardPayResponse;

// The reply of every backend call: the envelope with its raw data, and the
// converters that turn that data into records. A converter gives nothing
// when the data holds an unreadable record.
class MyResult
{
public:
    bool status = false;
    int code = 200;
    QString message;
    std::optional<Json> data;

    MyResult() = default;
    MyResult(bool status, int code, QString message = {}, std::optional<Json> data = std::nullopt);

    // Reads the envelope; empty when "status" is not a boolean or "error" or
    // "message" holds anything but text.
    static std::optional<MyResult> fromJson(const Json& map);
    // The same, taking the reply's data over instead of copying it.
    static std::optional<MyResult> fromJson(Json&& map);
    static MyResult error(const QString& message);
    static MyResult success(std::optional<Json> data = std::nullopt);
    // A successful reply whose data is present and not null.
    bool hasRecords() const { return status && hasData(); }

    std::optional<Member> dataToMember() const;
    std::optional<MyImage> dataToMyImage() const;
    std::optional<Branch> dataToBranch() const;
    std::optional<QList<Branch>> dataToBranches() const;
    std::optional<MemberSale> dataToMemberSale() const;
    std::optional<QList<MemberSale>> dataToMemberSales() const;
    std::optional<RestaurantMenu> dataToRestaurantMenu() const;
    std::optional<QList<RepeatPurchase>> dataToRepeatPurchase() const;
    std::optional<QList<QpayCard>> dataToQpayCards() const;
    std::optional<QList<Voucher>> dataToVouchers() const;
    std::optional<QList<Giftcard>> dataToGiftCards() const;
    std::optional<QList<WalletHistory>> dataToWalletHistory() const;
    std::optional<QList<AppVersion>> dataToAppVersions() const;
    std::optional<QList<CustomNotification>> dataToNotifications() const;
    std::optional<QList<Employee>> dataToEmployees() const;
    std::optional<QList<EmployeePosition>> dataToEmployeePositions() const;
    std::optional<QList<Invoice>> dataToInvoices() const;
    std::optional<QList<BranchMaterialItem>> dataBranchMaterialItems() const;
    // Kitchen rows merged into orders by their "no", in order of first row.
    std::optional<QList<ChefOrder>> dataToChefOrders() const;
    // Converters of the later back-office pages.
    std::optional<QList<RequestOrder>> dataToRequestOrders() const;
    std::optional<Inventory> dataToInventory() const;
    std::optional<QList<Inventory>> dataToInventories() const;
    std::optional<QList<MasterSample>> dataMasterSamples() const;
    std::optional<QList<ReportBranchSaleProduct>> dataReportBranchSaleProducts() const;
    std::optional<QList<ReportBranchSalePayment>> dataReportBranchSalePayments() const;
    std::optional<QList<Attendance>> dataToWorkTimes() const;
    std::optional<QList<TimeBalance>> dataToTimeBalances() const;
    std::optional<QList<MakeTechnology>> dataToMakeTechnologys() const;
    std::optional<QList<TechnologyCard>> dataToTechnologyCards() const;
    std::optional<QList<SalaryTseh>> dataToSalaryTseh() const;
    std::optional<QList<Salary>> dataSalaries() const;
    // Stock balances of the branch.
    std::optional<QList<InvoiceBalance>> dataToInvoiceBalances() const;
    // The payroll: the employee's periods and the sheet of one.
    std::optional<QList<SalaryDate>> dataToSalaryDate() const;
    std::optional<SalaryFinish> dataToSalaryFinish() const;
    // A QPay invoice; the empty invoice without data.
    std::optional<Qpay> dataToQpay() const;
    // The invoices of SocialPay, Toki and PassPay; empty ones without data.
    std::optional<SocialPay> dataToSocialPay() const;
    std::optional<TokiInvoice> dataToTokiInvoice() const;
    std::optional<PassPayInvoice> dataToPassPayInvoice() const;
    // The card registration's and card payment's replies.
    std::optional<QpayCardRegisterResponse> dataToQpayCardRegisterResponse() const;
    std::optional<QpayCardPayResponse> dataToQpayCardPayResponse() const;

    // The two shapes every converter follows.
    template <class T, class Reader>
    std::optional<QList<T>> dataToList(Reader reader) const
    {
        if (!hasData())
            return QList<T>();
        if (!data->is_array())
            return std::nullopt;
        QList<T> items;
        items.reserve(qsizetype(data->size()));
        for (const Json& element : *data) {
            std::optional<T> item = reader(element);
            if (!item)
                return std::nullopt;
            items.append(std::move(*item));
        }
        return items;
    }

    template <class T, class Reader>
    std::optional<T> dataToRecord(Reader reader, T empty) const
    {
        if (!hasData())
            return empty;
        return reader(*data);
    }

private:
    bool hasData() const { return data && !data->is_null(); }
};

/*
 * Runs one table-driven test over many MyResult converters. Each row wraps a converter in a Probe,
 * and the test feeds it no data, JSON null and one unreadable payload. List converters must give
 * an empty list for missing data, and single-record converters must still give one record. A last
 * test checks that the salary sheet converter reads only the first element of an array and fills
 * defaults when data is absent.
 */
#include "models/attendance.h"
#include "models/branchMaterialItem.h"
#include "models/chefOrder.h"
#include "models/giftcard.h"
#include "models/inventory.h"
#include "models/invoice.h"
#include "models/invoiceBalance.h"
#include "models/makeTechnology.h"
#include "models/masterSample.h"
#include "models/passPayInvoice.h"
#include "models/qpay.h"
#include "models/qpayCard.h"
#include "models/qpayCardPayResponse.h"
#include "models/qpayCardRegisterResponse.h"
#include "models/reportBranchSalePayment.h"
#include "models/reportBranchSaleProduct.h"
#include "models/requestOrder.h"
#include "models/salary.h"
#include "models/salaryDate.h"
#include "models/salaryFinish.h"
#include "models/salaryTseh.h"
#include "models/socialPay.h"
#include "models/technologyCard.h"
#include "models/timeBalance.h"
#include "models/tokiInvoice.h"
#include "models/voucher.h"
#include "models/walletHistory.h"
#include "testRegistry.h"

#include <QTest>
#include <functional>

// The converter's count of records (1 for a single record), nothing when it fails.
using Probe = std::function<std::optional<qsizetype>(const MyResult&)>;
// Registers Probe with Qt's metatype system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(Probe)

template <auto convert>
Probe listProbe()
{
    // convert is a pointer to a const member of MyResult that returns an optional list; the lambda
    // calls it on the result and keeps only the list's size.
    return [](const MyResult& result) -> std::optional<qsizetype> {
        const auto records = (result.*convert)();
        return records ? std::optional<qsizetype>(records->size()) : std::nullopt;
    };
}

template <auto convert>
Probe recordProbe()
{
    // For converters that return one optional record, any value counts as 1.
    return [](const MyResult& result) -> std::optional<qsizetype> {
        return (result.*convert)() ? std::optional<qsizetype>(1) : std::nullopt;
    };
}

class TestConverters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every converter of the stock, kitchen, payment and back-office records:
    // absent or null data gives its empty value, one unreadable element fails.
    void absentAndUnreadableData_data()
    {
        QTest::addColumn<Probe>("probe");
        QTest::addColumn<qsizetype>("empty");
        QTest::addColumn<QString>("unreadable");
        // An array whose element is not an object is enough to make each list converter fail.
        const QString number = QStringLiteral("[5]");
        QTest::newRow("dataToQpayCards") << listProbe<&MyResult::dataToQpayCards>() << qsizetype(0) << number;
        QTest::newRow("dataToGiftCards") << listProbe<&MyResult::dataToGiftCards>() << qsizetype(0) << number;
        QTest::newRow("dataToVouchers") << listProbe<&MyResult::dataToVouchers>() << qsizetype(0) << number;
        QTest::newRow("dataToWalletHistory") << listProbe<&MyResult::dataToWalletHistory>() << qsizetype(0) << number;
        QTest::newRow("dataToChefOrders") << listProbe<&MyResult::dataToChefOrders>() << qsizetype(0) << number;
        QTest::newRow("dataBranchMaterialItems") << listProbe<&MyResult::dataBranchMaterialItems>() << qsizetype(0) << number;
        QTest::newRow("dataToInvoiceBalances") << listProbe<&MyResult::dataToInvoiceBalances>() << qsizetype(0) << number;
        // dataToInventory reads a single record, so a bare 5 is its unreadable case. An expected
        // count of 1 means it still returns a record when there is no data.
        QTest::newRow("dataToInventory") << recordProbe<&MyResult::dataToInventory>() << qsizetype(1) << QStringLiteral("5");
        QTest::newRow("dataToInventories") << listProbe<&MyResult::dataToInventories>() << qsizetype(0) << number;
        QTest::newRow("dataToInvoices") << listProbe<&MyResult::dataToInvoices>() << qsizetype(0) << number;
        QTest::newRow("dataToRequestOrders") << listProbe<&MyResult::dataToRequestOrders>() << qsizetype(0) << number;
        QTest::newRow("dataMasterSamples") << listProbe<&MyResult::dataMasterSamples>() << qsizetype(0) << number;
        QTest::newRow("dataReportBranchSalePayments") << listProbe<&MyResult::dataReportBranchSalePayments>() << qsizetype(0) << number;
        QTest::newRow("dataReportBranchSaleProducts") << listProbe<&MyResult::dataReportBranchSaleProducts>() << qsizetype(0) << number;
        QTest::newRow("dataToTimeBalances") << listProbe<&MyResult::dataToTimeBalances>() << qsizetype(0) << number;
        QTest::newRow("dataToWorkTimes") << listProbe<&MyResult::dataToWorkTimes>() << qsizetype(0) << number;
        QTest::newRow("dataToMakeTechnologys") << listProbe<&MyResult::dataToMakeTechnologys>() << qsizetype(0) << number;
        QTest::newRow("dataToTechnologyCards") << listProbe<&MyResult::dataToTechnologyCards>() << qsizetype(0) << number;
        QTest::newRow("dataToSalaryTseh") << listProbe<&MyResult::dataToSalaryTseh>() << qsizetype(0) << number;
        QTest::newRow("dataSalaries") << listProbe<&MyResult::dataSalaries>() << qsizetype(0) << number;
        // dataToSalaryFinish reads from an array, so its unreadable case is [5], like the lists.
        QTest::newRow("dataToSalaryFinish") << recordProbe<&MyResult::dataToSalaryFinish>() << qsizetype(1) << number;
        QTest::newRow("dataToSalaryDate") << listProbe<&MyResult::dataToSalaryDate>() << qsizetype(0) << number;
        const QString five = QStringLiteral("5");
        QTest::newRow("dataToQpay") << recordProbe<&MyResult::dataToQpay>() << qsizetype(1) << five;
        QTest::newRow("dataToSocialPay") << recordProbe<&MyResult::dataToSocialPay>() << qsizetype(1) << five;
        QTest::newRow("dataToTokiInvoice") << recordProbe<&MyResult::dataToTokiInvoice>() << qsizetype(1) << five;
        QTest::newRow("dataToPassPayInvoice") << recordProbe<&MyResult::dataToPassPayInvoice>() << qsizetype(1) << five;
        QTest::newRow("dataToQpayCardRegisterResponse") << recordProbe<&MyResult::dataToQpayCardRegisterResponse>() << qsizetype(1) << five;
        QTest::newRow("dataToQpayCardPayResponse") << recordProbe<&MyResult::dataToQpayCardPayResponse>() << qsizetype(1) << five;
        // Each pay line needs an ISO date: a line without one, or with a date in another form,
        // fails the whole list.
        QTest::newRow("pay line without date") << listProbe<&MyResult::dataToSalaryTseh>() << qsizetype(0)
                                               << R"([{"employeeName":"A","items":[{"name":"x","qty":1.0,"salary":2.0}]}])";
        QTest::newRow("pay line date not ISO") << listProbe<&MyResult::dataToSalaryTseh>() << qsizetype(0)
                                               << R"([{"items":[{"name":"x","date":"05.03.2024"}]}])";
        QTest::newRow("period start a number") << listProbe<&MyResult::dataToSalaryDate>() << qsizetype(0) << R"([{"start":5}])";
        // A salary written as text fails the sheet converter.
        QTest::newRow("sheet salary a text") << recordProbe<&MyResult::dataToSalaryFinish>() << qsizetype(1) << R"([{"salary":"5"}])";
    }

    void absentAndUnreadableData()
    {
        QFETCH(Probe, probe);
        QFETCH(qsizetype, empty);
        QFETCH(QString, unreadable);
        // Both no data and JSON null must give the empty value.
        QCOMPARE(probe(MyResult::success()), std::optional<qsizetype>(empty));
        QCOMPARE(probe(MyResult::success(Json())), std::optional<qsizetype>(empty));
        // The row's text is always valid JSON here; only its shape is wrong for the converter.
        QVERIFY(!probe(MyResult::success(*JsonText::parse(unreadable.toUtf8()))));
    }

    // With no data the sheet still comes back, with bonus and command at 0 while salary, totalDay
    // and lastName stay unset. With two elements only the first is read, and a key it lacks, such
    // as command, stays unset rather than 0.
    void salarySheetOfTheFirstElement()
    {
        const SalaryFinish empty = *MyResult::success().dataToSalaryFinish();
        QCOMPARE(empty.bonus, std::optional<double>(0.0));
        QCOMPARE(empty.command, std::optional<double>(0.0));
        QVERIFY(!empty.salary && !empty.totalDay && empty.lastName.isNull());
        const Json two = Json::array({ Json { { "firstName", "Сараа" }, { "bonus", 5.0 } }, Json { { "firstName", "Бат" } } });
        const SalaryFinish first = *MyResult::success(two).dataToSalaryFinish();
        QCOMPARE(first.firstName, QStringLiteral("Сараа"));
        QCOMPARE(first.bonus, std::optional<double>(5.0));
        QVERIFY(!first.command);
    }
};

// Registers the class with the test suite.
KELVARO_TEST(TestConverters)
#include "tst_converters.moc"

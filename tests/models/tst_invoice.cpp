/*
 * Tests reading Invoice and InvoiceItem from JSON and the query sent by the invoice list request.
 * Two helpers splice raw JSON text into fixed invoice and line templates, so one field at a time
 * can be made missing, null or mistyped. Read cases are serialised to text for the data table and
 * parsed back in the test. The list test must point BuildSettings apiHost at a TLS FakeBackend
 * before the request is made.
 */
#include "core/buildSettings.h"
#include "fakes/fakeBackend.h"
#include "models/invoice.h"
#include "testRegistry.h"

#include <QTest>

// One invoice object with the given "items" text and line fields spliced in.
static Json invoiceJson(const std::string& date, const std::string& items)
{
    // date and items are raw JSON text, so callers pass a quoted string, "null", an array or an
    // object exactly as it should appear.
    return Json::parse(R"({"id":"inv-1","requestOrderId":"ro-1","date":)" + date
        + R"(,"code":"IN-0001","branchId":"b1","type":0,"price":1500.0,"note":"шуурхай","userName":"Бат",)"
          R"("createdDate":null,"modifiedUserName":null,"modifiedDate":"2024-03-05T10:00:00","items":)"
        + items + "}");
}

// extra is inserted just before "size", so any non-empty value must end with a comma; measure is
// raw JSON text, as date is.
static std::string lineJson(const std::string& date, const std::string& measure, const std::string& extra = {})
{
    return R"({"id":"l1","invoiceId":"inv-1","code":"c","date":)" + date
        + R"(,"branchId":"b1","fromBranchId":"b2","materialId":"m1","materialName":"Гурил",)" + extra
        + R"("size":1.0,"measure":)" + measure + R"(,"qty":2.0,"price":500.0,"totalQty":2.5,"totalPrice":1000.0,"att":0})";
}

class TestInvoice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsInvoices_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("dated");
        // The data column is a QString, so each Json is dumped to text here and parsed again in
        // readsInvoices.
        const auto row = [](const char* name, const Json& json, bool readable, int lines, bool dated) {
            QTest::newRow(name) << QString::fromStdString(json.dump()) << readable << lines << dated;
        };
        // Measure 4 reads as Measure::Unit (see keepsLineFields).
        const std::string good = lineJson(R"("2024-03-05T09:30:00")", "4", R"("materialItemName":"Гурил 1кг",)");
        row("a line of units", invoiceJson(R"("2024-03-05T09:30:00")", "[" + good + "]"), true, 1, true);
        // An object with almost every field missing still reads, with no lines and no date.
        row("no items key", Json::parse(R"({"id":"x","code":"c"})"), true, 0, false);
        row("items null", invoiceJson("null", "null"), true, 0, false);
        row("items empty", invoiceJson("null", "[]"), true, 0, false);
        // Measure 5 is refused while 4 is accepted, and a missing measure is refused too, so one
        // bad line fails the invoice.
        row("measure out of range", invoiceJson("null", "[" + lineJson(R"("2024-03-05T09:30:00")", "5") + "]"), false, 0, false);
        row("measure missing", invoiceJson("null", "[" + lineJson(R"("2024-03-05T09:30:00")", "null") + "]"), false, 0, false);
        // The invoice date may be null, but each line must carry a readable date.
        row("line without date", invoiceJson("null", "[" + lineJson("null", "1") + "]"), false, 0, false);
        row("line date not a date", invoiceJson("null", "[" + lineJson(R"("soon")", "1") + "]"), false, 0, false);
        row("invoice date not a date", invoiceJson(R"("soon")", "[]"), false, 0, false);
        row("items not a list", invoiceJson("null", R"({"a":1})"), false, 0, false);
        row("code of another kind", Json::parse(R"({"id":"x","code":7})"), false, 0, false);
    }

    void readsInvoices()
    {
        QFETCH(QString, json);
        QFETCH(bool, readable);
        // Each row is wrapped as a one-element array; dataToInvoices returns no list at all when
        // any element fails.
        const MyResult reply = MyResult::success(Json::array({Json::parse(json.toStdString())}));
        const std::optional<QList<Invoice>> invoices = reply.dataToInvoices();
        QCOMPARE(invoices.has_value(), readable);
        if (!readable)
            return;
        QCOMPARE(invoices->size(), 1);
        QTEST(int(invoices->first().items.size()), "lines");
        QTEST(invoices->first().date.has_value(), "dated");
    }

    // A line without materialItemName reads with that optional empty, while materialName is kept
    // as present.
    void keepsLineFields()
    {
        const std::string line = lineJson(R"("2024-03-05T09:30:00")", "4");
        const std::optional<InvoiceItem> item = InvoiceItem::fromJson(Json::parse(line));
        QVERIFY(item);
        QCOMPARE(item->measure, Measure::Unit);
        QCOMPARE(item->materialName, std::optional<QString>(QStringLiteral("Гурил")));
        QVERIFY(!item->materialItemName);
        QCOMPARE(item->totalQty, 2.5);
        const std::optional<Invoice> invoice = Invoice::fromJson(invoiceJson(R"("2024-03-05T09:30:00")", "[" + line + "]"));
        QCOMPARE(invoice->code, QStringLiteral("IN-0001"));
        QCOMPARE(invoice->note, QStringLiteral("шуурхай"));
        QCOMPARE(invoice->date->date(), QDate(2024, 3, 5));
        QCOMPARE(MyResult::success(Json::array()).dataToInvoices()->size(), 0);
    }

    // The type goes out as a number (income 0, outgoing 10, loss 20), and the end text "a&b #" is
    // encoded as a%26b%20%23 so it stays one query value.
    void listRequestCarriesTheRangeAndType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("query");
        QTest::newRow("outgoing") << int(InvoiceType::outgoing) << "2024-03-09" << "start=2024-03-01&end=2024-03-09&type=10";
        QTest::newRow("income") << int(InvoiceType::income) << "2024-03-09" << "start=2024-03-01&end=2024-03-09&type=0";
        QTest::newRow("loss, odd text stays one value") << int(InvoiceType::loss) << "a&b #" << "start=2024-03-01&end=a%26b%20%23&type=20";
    }

    void listRequestCarriesTheRangeAndType()
    {
        QFETCH(int, type);
        QFETCH(QString, end);
        FakeBackend api;
        // Redirecting apiHost to the fake backend must happen before the request, or it would go
        // to the configured host.
        QVERIFY(api.listenTls());
        BuildSettings::instance().apiHost = api.host();
        api.replace("GET", QStringLiteral("invoices"), FakeResponse::envelope(Json::array()));
        const MyResult result = QCoro::waitFor(Invoice::requestItems(QStringLiteral("2024-03-01"), end, InvoiceType(type)));
        QVERIFY(result.status);
        QCOMPARE(api.requests().size(), 1);
        QCOMPARE(api.requests().first().path, QStringLiteral("invoices"));
        QTEST(api.requests().first().query, "query");
    }
};

KELVARO_TEST(TestInvoice)
#include "tst_invoice.moc"

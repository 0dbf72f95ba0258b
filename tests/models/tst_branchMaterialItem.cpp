/*
 * Checks BranchMaterialItem: which item records convert, and how the order suggestion and its text
 * come from daily use, balance and package size. It also checks how the balance is shown in the
 * package's larger unit and what the list and update requests send. Bad records are made by plain
 * text replacement inside one shared JSON item. The last test shows that updates of one item are
 * sent one at a time, each after the reply to the one before.
 */
#include "core/buildSettings.h"
#include "fakes/fakeBackend.h"
#include "localizations/lang.h"
#include "models/branchMaterialItem.h"
#include "testRegistry.h"

#include <QTest>
#include <cmath>
#include <limits>

// readsItems edits this text by substring replacement, so each replace string must match it
// exactly, spacing included.
static const char* const materialItemJson = R"({"id":"bm1","branchId":"b1","materialId":"m1","materialItemId":"mi1",
"name":"Гурил","typeName":"Хуурай","categoryName":"Гурил будаа","supplierId":"s1","supplierName":"Алтан тариа",
"type":1,"categoryId":"c1","price":2500.0,"qty":3.0,"size":1000.0,"smallMeasure":4,"bigMeasure":2,
"dayCount":7,"dayAvg":1500.0,"balance":2000.0})";

class TestBranchMaterialItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // smallMeasure 4 reads as Measure::Unit and 5 is refused as out of range. bigMeasure accepts a
    // changed value.
    void readsItems_data()
    {
        QTest::addColumn<QString>("replace");
        QTest::addColumn<QString>("with");
        QTest::addColumn<bool>("readable");
        QTest::newRow("as sent") << "" << "" << true;
        QTest::newRow("big measure ignored") << R"("bigMeasure":2)" << R"("bigMeasure":9)" << true;
        QTest::newRow("small measure out of range") << R"("smallMeasure":4)" << R"("smallMeasure":5)" << false;
        QTest::newRow("day count not whole") << R"("dayCount":7)" << R"("dayCount":7.5)" << false;
        QTest::newRow("name of another kind") << R"("name":"Гурил")" << R"("name":5)" << false;
    }

    void readsItems()
    {
        QFETCH(QString, replace);
        QFETCH(QString, with);
        QFETCH(bool, readable);
        QString text = QString::fromUtf8(materialItemJson);
        if (!replace.isEmpty())
            text.replace(replace, with);
        // The converter takes an array, so the single object is wrapped.
        const MyResult reply = MyResult::success(Json::array({Json::parse(text.toStdString())}));
        const std::optional<QList<BranchMaterialItem>> items = reply.dataBranchMaterialItems();
        QCOMPARE(items.has_value(), readable);
        if (!readable)
            return;
        const BranchMaterialItem& item = items->first();
        QCOMPARE(item.measure, Measure::Unit);
        QCOMPARE(item.materialItemId, QStringLiteral("mi1"));
        QCOMPARE(item.dayCount, 7);
        QCOMPARE(item.size, 1000.0);
        // selected is absent from the JSON and must start false.
        QVERIFY(!item.selected);
        // A reply with no data gives an empty list, not a failure.
        QCOMPARE(MyResult::success().dataBranchMaterialItems()->size(), 0);
    }

    // Expected suggestions match the ceiling of (dayCount*dayAvg - balance)/size. For example,
    // 7*1500 - 2000 = 8500 is 8.5 packages, giving 9, and 10500 - 12000 = -1500 is -1.5, giving
    // -1. A need of -400 gives 0. The text never shows a negative value and uses no group
    // separators.
    void suggestion_data()
    {
        QTest::addColumn<int>("dayCount");
        QTest::addColumn<double>("dayAvg");
        QTest::addColumn<double>("balance");
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("suggestion");
        QTest::addColumn<QString>("text");
        QTest::newRow("8.5 packages") << 7 << 1500.0 << 2000.0 << 1000.0 << 9 << "9";
        QTest::newRow("covered") << 7 << 1500.0 << 12000.0 << 1000.0 << -1 << "0";
        QTest::newRow("exactly zero") << 2 << 500.0 << 1000.0 << 1000.0 << 0 << "0";
        QTest::newRow("between -1 and 0") << 1 << 600.0 << 1000.0 << 1000.0 << 0 << "0";
        // orderSuggestion keeps the negative -3 while its text shows 0.
        QTest::newRow("-3 stays for the picker") << 1 << 0.0 << 3000.0 << 1000.0 << -3 << "0";
        QTest::newRow("a hundredth of a package") << 1 << 10.0 << 0.0 << 1000.0 << 1 << "1";
        QTest::newRow("no group separators") << 10 << 125000.0 << 0.0 << 1000.0 << 1250 << "1250";
        // Size 0, a result beyond the int range and NaN all give a suggestion of 0.
        QTest::newRow("size 0") << 7 << 1500.0 << 2000.0 << 0.0 << 0 << "0";
        QTest::newRow("no figures") << 0 << 0.0 << 0.0 << 0.0 << 0 << "0";
        QTest::newRow("beyond the integer range") << 1 << 1e300 << 0.0 << 1.0 << 0 << "0";
        QTest::newRow("not a number") << 1 << std::numeric_limits<double>::quiet_NaN() << 0.0 << 1.0 << 0 << "0";
    }

    void suggestion()
    {
        BranchMaterialItem item;
        QFETCH(int, dayCount);
        QFETCH(double, dayAvg);
        QFETCH(double, balance);
        QFETCH(double, size);
        item.dayCount = dayCount;
        item.dayAvg = dayAvg;
        item.balance = balance;
        item.size = size;
        QTEST(item.orderSuggestion(), "suggestion");
        QTEST(item.orderHigherUnitString(), "text");
    }

    // With a balance of 2500 and a size of 1000, grams and milliliters show 2500/1000 = 2.5 in the
    // larger unit. Kilogram, liter and unit show 2500 itself, with a comma group separator unlike
    // the suggestion text.
    void balanceInThePackageUnit_data()
    {
        QTest::addColumn<int>("measure");
        QTest::addColumn<QString>("text");
        QTest::newRow("gramm") << int(Measure::Gramm) << "2.5 кг";
        QTest::newRow("miloliter") << int(Measure::Miloliter) << "2.5 л";
        QTest::newRow("kilogram") << int(Measure::Kilogram) << "2,500 кг";
        QTest::newRow("liter") << int(Measure::Liter) << "2,500 л";
        QTest::newRow("unit") << int(Measure::Unit) << "2,500 ш";
    }

    void balanceInThePackageUnit()
    {
        QFETCH(int, measure);
        // The language is set first because the unit suffixes come from Lang, and the expected
        // texts are for mn.
        Lang::instance().setLanguage(QStringLiteral("mn"));
        BranchMaterialItem item;
        item.measure = Measure(measure);
        item.balance = 2500;
        item.size = 1000;
        QTEST(item.balanceHigherUnitString(), "text");
    }

    void listRequest_data()
    {
        QTest::addColumn<bool>("balanced");
        QTest::addColumn<QString>("query");
        // balanced is sent as true or false text, followed by filter=0.
        QTest::newRow("picker") << true << "balanced=true&filter=0";
        QTest::newRow("default") << false << "balanced=false&filter=0";
    }

    void listRequest()
    {
        QFETCH(bool, balanced);
        FakeBackend api;
        QVERIFY(api.listenTls());
        BuildSettings::instance().apiHost = api.host();
        api.replace("GET", QStringLiteral("branch/material/items"), FakeResponse::envelope(Json::array()));
        QVERIFY(QCoro::waitFor(BranchMaterialItem::requestItems(balanced)).status);
        QTEST(api.requests().first().query, "query");
    }

    // Each call of an item goes out only after the reply to the one before.
    void updatesOfOneItemGoInTurn()
    {
        FakeBackend api;
        QVERIFY(api.listenTls());
        BuildSettings::instance().apiHost = api.host();
        QStringList events;
        int answered = 0;
        // The handler logs each request when it arrives, before it replies. If a later request
        // reaches the server before an earlier reply, the log shows it.
        api.replace("GET", QStringLiteral("branch/material/dayAndAvg/update"), [&](const FakeRequest& r) {
            events.append(QStringLiteral("sent ") + r.queryValue(QStringLiteral("id")) + u' ' + r.queryValue(QStringLiteral("dayAvg")));
            return FakeResponse::envelope();
        });
        // Each update awaits its request and then logs the reply. JsonText::numberText writes 1 as
        // 1.0.
        const auto update = [&](QString id, double dayAvg) -> QCoro::Task<void> {
            co_await BranchMaterialItem::requestUpdateAvgAndCount(id, 2, dayAvg);
            events.append(QStringLiteral("answered ") + id + u' ' + JsonText::numberText(dayAvg));
            ++answered;
        };
        const QString id = QStringLiteral("m&1 #a");
        // The three updates start back to back without awaiting, so any overlap would put a second
        // sent entry before the first answered one.
        QCoro::Task<void> first = update(id, 1);
        QCoro::Task<void> second = update(id, 2.5);
        QCoro::Task<void> third = update(id, 3);
        // Waits up to ten seconds for all three replies; on timeout, the log so far is printed.
        QVERIFY2(QTest::qWaitFor([&] { return answered == 3; }, 10000), qPrintable(events.join(u',')));
        QCOMPARE(events, QStringList({QStringLiteral("sent m&1 #a 1.0"), QStringLiteral("answered m&1 #a 1.0"),
                             QStringLiteral("sent m&1 #a 2.5"), QStringLiteral("answered m&1 #a 2.5"),
                             QStringLiteral("sent m&1 #a 3.0"), QStringLiteral("answered m&1 #a 3.0")}));
        // The id is percent-encoded: & as %26, space as %20 and # as %23.
        QCOMPARE(api.requests().first().query, QStringLiteral("id=m%261%20%23a&dayCount=2&dayAvg=1.0"));
    }
};

// Registers the class with the test suite.
KELVARO_TEST(TestBranchMaterialItem)
#include "tst_branchMaterialItem.moc"

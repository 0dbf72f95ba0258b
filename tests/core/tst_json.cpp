/*
 * Tests the JSON helpers and the preferences store. JsonText turns numbers into text, writes
 * objects, parses text and reads a top-level list one element at a time through a callback.
 * JsonFields reads typed fields from an object and gathers any failure into ok(), which the tests
 * check after all reads. parseDateTime and Preferences are tested directly.
 */
#include "core/jsonFields.h"
#include "core/jsonText.h"
#include "core/preferences.h"
#include "testRegistry.h"

#include <QFile>
#include <QTest>
#include <limits>

// Two values, matching the count 2 passed to enumeration: index 1 is accepted, while 2 and -1 are
// refused.
enum class Colour { red, green };

class TestJson : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Numbers use the shortest digits that read back to the same double, in fixed notation with no
    // exponent, and whole numbers end in ".0". So 0.1 stays short and 0.1 + 0.2 shows 17 digits.
    // 1e23 prints the exact integer value of the nearest double, 99999999999999991611392. The
    // largest double's text is computed with QString::number rather than written out.
    void numberText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 12500.0 << "12500.0";
        QTest::newRow("half") << 1.5 << "1.5";
        QTest::newRow("tenth stays short") << 0.1 << "0.1";
        QTest::newRow("sum keeps its digits") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("negative") << -3.25 << "-3.25";
        QTest::newRow("hundred thousand") << 100000.0 << "100000.0";
        QTest::newRow("fifteen million") << 15000000.0 << "15000000.0";
        QTest::newRow("huge") << 1e22 << "10000000000000000000000.0";
        QTest::newRow("tiny") << 1e-7 << "0.0000001";
        QTest::newRow("integer digits are exact") << 1e23 << "99999999999999991611392.0";
        QTest::newRow("largest fits") << std::numeric_limits<double>::max()
                                      << QString::number(std::numeric_limits<double>::max(), 'f', 0) + QStringLiteral(".0");
    }

    void numberText()
    {
        QFETCH(double, value);
        QTEST(JsonText::numberText(value), "text");
    }

    // The written object keeps insertion order (zeta before alpha), writes 100.0 as a real and
    // writes the qint64 3 as an integer.
    void writerKeepsOrderAndRealType()
    {
        Json body = Json::object();
        body["zeta"] = 100.0;
        body["alpha"] = qint64(3);
        QCOMPARE(JsonText::dump(body), QByteArray(R"({"zeta":100.0,"alpha":3})"));
    }

    // Each element read alone is what the whole parse holds at its place,
    // and a list broken anywhere, even after good elements, reads as none.
    void listElementsOneByOne_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("read");
        QTest::newRow("rows") << QByteArray(R"([{"no":"1","qty":2.0,"toTake":true},{"no":"2","qty":1,"name":null}])") << true;
        QTest::newRow("nested values") << QByteArray(R"([{"a":{"b":[1,{"c":[]}]},"d":[[],[2]]},[3,[4]],"x",-1,1.5,false,null])") << true;
        QTest::newRow("a repeated key keeps its last value") << QByteArray(R"([{"k":1,"k":2}])") << true;
        // Only a whole top-level array succeeds: an object, a bare value, text after the list and
        // empty input all fail.
        QTest::newRow("empty list") << QByteArray("[]") << true;
        QTest::newRow("object") << QByteArray(R"({"no":"1"})") << false;
        QTest::newRow("bare value") << QByteArray("5") << false;
        QTest::newRow("broken after good rows") << QByteArray(R"([{"no":"1"},{"no":"2"},{"no":)") << false;
        QTest::newRow("text after the list") << QByteArray(R"([{"no":"1"}] [])") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    void listElementsOneByOne()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, read);
        std::vector<Json> elements;
        // Returning true asks for the next element.
        const bool ok = JsonText::forEachElement(json, [&](const Json& element) {
            elements.push_back(element);
            return true;
        });
        QCOMPARE(ok, read);
        if (read)
            QCOMPARE(Json(elements), *JsonText::parse(json));
    }

    // Refusing element 2 stops the read: forEachElement returns false and element 3 is never
    // handed over, so taken is 2.
    void refusedElementEndsTheRead()
    {
        int taken = 0;
        const bool ok = JsonText::forEachElement(QByteArray(R"([1,2,3])"), [&](const Json& element) {
            ++taken;
            return element != 2;
        });
        QVERIFY(!ok);
        QCOMPARE(taken, 2);
    }

    // Every reader takes an absent key or null as no value. The real reader also takes integers,
    // even 18446744073709551615, which is beyond qint64. The integer reader refuses 2.0 and that
    // same large value, and the date must parse.
    void typedReaders_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("ok");
        QTest::newRow("all of their types") << QByteArray(R"({"t":"a","i":2,"r":2.5,"b":true,"d":"2024-03-01T10:20:30","e":1})") << true;
        QTest::newRow("absent and null are no value") << QByteArray(R"({"t":null,"r":null})") << true;
        QTest::newRow("exponent is a real") << QByteArray(R"({"r":1e3})") << true;
        QTest::newRow("real written as integer") << QByteArray(R"({"r":100})") << true;
        QTest::newRow("real written as a huge integer") << QByteArray(R"({"r":18446744073709551615})") << true;
        QTest::newRow("text where real is due") << QByteArray(R"({"r":"100.0"})") << false;
        QTest::newRow("boolean where real is due") << QByteArray(R"({"r":true})") << false;
        QTest::newRow("integer written as real") << QByteArray(R"({"i":2.0})") << false;
        QTest::newRow("text where boolean is due") << QByteArray(R"({"b":"true"})") << false;
        QTest::newRow("number where text is due") << QByteArray(R"({"t":5})") << false;
        QTest::newRow("index out of range") << QByteArray(R"({"e":2})") << false;
        QTest::newRow("negative index") << QByteArray(R"({"e":-1})") << false;
        QTest::newRow("unreadable date") << QByteArray(R"({"d":"31/02/2024"})") << false;
        QTest::newRow("list instead of object") << QByteArray(R"([{"t":"a"}])") << false;
        QTest::newRow("huge unsigned integer") << QByteArray(R"({"i":18446744073709551615})") << false;
    }

    void typedReaders()
    {
        QFETCH(QByteArray, json);
        const Json object = *JsonText::parse(json);
        // All readers run on one JsonFields. A failure in an early field still leaves ok() false
        // after the later reads succeed.
        JsonFields f(object);
        f.optText("t");
        f.optInteger("i");
        f.optReal("r");
        f.optBoolean("b");
        f.optDateTime("d");
        f.enumeration("e", 2, Colour::red);
        QTEST(f.ok(), "ok");
    }

    void requiredKeyMustBeThere()
    {
        const Json object = Json::parse(R"({"a":"x"})");
        JsonFields f(object);
        QCOMPARE(f.text("a", JsonFields::required), QStringLiteral("x"));
        QVERIFY(f.ok());
        // Reading a missing key marked required turns ok() false.
        f.integer("missing", JsonFields::required);
        QVERIFY(!f.ok());
    }

    // Three or seven fraction digits both give 250 ms, a space may replace T, and a trailing Z
    // gives UTC; otherwise the time is local.
    void dateTimeForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        const QDateTime local(QDate(2024, 3, 1), QTime(10, 20, 30));
        QTest::newRow("plain") << "2024-03-01T10:20:30" << local;
        QTest::newRow("milliseconds") << "2024-03-01T10:20:30.250" << local.addMSecs(250);
        QTest::newRow("seven fraction digits") << "2024-03-01T10:20:30.2500000" << local.addMSecs(250);
        QTest::newRow("blank separator") << "2024-03-01 10:20:30" << local;
        QTest::newRow("utc") << "2024-03-01T10:20:30Z" << QDateTime(QDate(2024, 3, 1), QTime(10, 20, 30), Qt::UTC);
    }

    void dateTimeForms()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const std::optional<QDateTime> parsed = parseDateTime(text);
        QVERIFY(parsed);
        QCOMPARE(*parsed, expected);
    }

    // One bad record ("two" where an integer is due) fails the whole list: the result is empty and
    // the outer reader is no longer ok.
    void listOfRecordsFailsWhole()
    {
        const Json object = Json::parse(R"({"items":[{"n":1},{"n":"two"}]})");
        JsonFields f(object);
        const auto items = f.list<qint64>("items", [](const Json& j) -> std::optional<qint64> {
            JsonFields item(j);
            const qint64 n = item.integer("n");
            return item.ok() ? std::optional<qint64>(n) : std::nullopt;
        });
        QVERIFY(items.isEmpty());
        QVERIFY(!f.ok());
    }

    void preferencesArePrivateAndTyped()
    {
        Preferences& store = Preferences::instance();
        // The list survives entries holding a comma, an empty string and non-ASCII text.
        QVERIFY(store.setTextList(QStringLiteral("member"), { "a,b", "", "Бат" }));
        QCOMPARE(store.textList(QStringLiteral("member")), QStringList({ "a,b", "", "Бат" }));
        QVERIFY(store.setBoolean(QStringLiteral("isFirst"), false));
        QCOMPARE(store.boolean(QStringLiteral("isFirst")), std::optional<bool>(false));
        QVERIFY(store.setText(QStringLiteral("odd"), QStringLiteral("maybe")));
        // Text that is not a boolean reads as no value, the same as an absent key.
        QCOMPARE(store.boolean(QStringLiteral("odd")), std::optional<bool>());
        QCOMPARE(store.boolean(QStringLiteral("absent")), std::optional<bool>());
        // The file must not be readable by its group or others, nor writable by others.
        QCOMPARE(QFile(Preferences::path()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
            QFileDevice::Permissions());

        // Another instance reads what was written.
        Preferences::setPath(Preferences::path());
        QCOMPARE(Preferences::instance().textList(QStringLiteral("member"))->size(), 3);
    }
};

KELVARO_TEST(TestJson)
#include "tst_json.moc"

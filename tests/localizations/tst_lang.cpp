/*
 * Tests the translation tables and the Lang lookups on them. The six bundled tables are loaded
 * once. Each test may change the Lang singleton, so cleanup restores the tables and mn afterwards.
 * The cases cover matching keys across tables, lookup without fallback, how JSON values become
 * text, the stored-language choice and the change notice that reaches bound listeners.
 */
#include "core/preferences.h"
#include "core/utils.h"
#include "localizations/lang.h"
#include "testRegistry.h"

#include <QSignalSpy>
#include <QTest>

class TestLang : public QObject
{
    Q_OBJECT

    TranslationTables bundled;

private Q_SLOTS:
    void initTestCase()
    {
        std::optional<TranslationTables> tables = QCoro::waitFor(initializeI18n());
        QVERIFY(tables);
        bundled = *tables;
    }

    void cleanup()
    {
        Lang::instance().setTables(bundled);
        Lang::instance().setLanguage(QStringLiteral("mn"));
    }

    void sixTablesWithTheSameKeys()
    {
        // Every table must have every mn key with a non-empty value and the same size, so no table
        // can hold extra keys either.
        QCOMPARE(bundled.keys().size(), 6);
        for (const QString& code : languages)
            QVERIFY2(bundled.contains(code), qPrintable(code));
        const TranslationTable& mongolian = bundled.value(QStringLiteral("mn"));
        QVERIFY(mongolian.size() > 100);
        for (const QString& code : languages) {
            const TranslationTable& table = bundled.value(code);
            for (auto it = mongolian.cbegin(); it != mongolian.cend(); ++it) {
                QVERIFY2(table.contains(it.key()), qPrintable(code + u' ' + it.key()));
                QVERIFY2(!table.value(it.key()).isEmpty(), qPrintable(code + u' ' + it.key()));
            }
            QCOMPARE(table.size(), mongolian.size());
        }
        QCOMPARE(mongolian.value(QStringLiteral("close")), QStringLiteral("Хаах"));
        QCOMPARE(bundled.value(QStringLiteral("en")).value(QStringLiteral("close")), QStringLiteral("Close"));
    }

    void lookupHasNoFallback()
    {
        // The key exists only in en, so an mn lookup shows whether any fallback is used.
        TranslationTables tables = bundled;
        tables[QStringLiteral("en")].insert(QStringLiteral("only_english"), QStringLiteral("Only"));
        Lang::instance().setTables(tables);
        Lang::instance().setLanguage(QStringLiteral("mn"));
        QCOMPARE(Lang::get(QStringLiteral("close")), QStringLiteral("Хаах"));
        // A missing key gives a null string, not the mn or en text.
        QVERIFY(Lang::get(QStringLiteral("only_english")).isNull());
        QVERIFY(Lang::get(QStringLiteral("no_such_key")).isNull());
        Lang::instance().setLanguage(QStringLiteral("en"));
        QCOMPARE(Lang::get(QStringLiteral("only_english")), QStringLiteral("Only"));
    }

    void valuesBecomeText_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("text");
        QTest::newRow("number") << R"({"k":12})" << "12";
        QTest::newRow("boolean") << R"({"k":true})" << "true";
        QTest::newRow("text") << R"({"k":"Хаах"})" << "Хаах";
        // A nested object is kept as compact JSON text rather than refused.
        QTest::newRow("nested object kept whole") << R"({"k":{"a":1}})" << R"({"a":1})";
    }

    void valuesBecomeText()
    {
        QFETCH(QString, json);
        const std::optional<TranslationTable> table = parseTranslationTable(json);
        QVERIFY(table);
        QTEST(table->value(QStringLiteral("k")), "text");
    }

    void tableThatIsNoObjectIsRefused()
    {
        // An array and broken JSON both give no table.
        QVERIFY(!parseTranslationTable(QStringLiteral("[1,2]")));
        QVERIFY(!parseTranslationTable(QStringLiteral("{cut")));
    }

    void storedLanguage_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("language");
        QTest::newRow("absent") << QString() << "mn";
        QTest::newRow("english") << "en" << "en";
        // An unknown stored code falls back to mn, as a missing one does.
        QTest::newRow("unknown code") << "xx" << "mn";
    }

    void storedLanguage()
    {
        QFETCH(QString, stored);
        if (stored.isNull())
            Preferences::instance().remove(QStringLiteral("language"));
        else
            Preferences::instance().setText(QStringLiteral("language"), stored);
        QTEST(Lang::storedLanguage(), "language");
    }

    void changeLanguageReadsTheStoreAndTellsListeners()
    {
        QSignalSpy changed(&Lang::instance(), &Lang::changed);
        QObject receiver;
        QString seen;
        // bind calls the callback at once, which sets seen before any change, and calls it again
        // when the language changes.
        Lang::bind(&receiver, [&] { seen = Lang::get(QStringLiteral("yes")); });
        QCOMPARE(seen, QStringLiteral("Тийм"));
        Preferences::instance().setText(QStringLiteral("language"), QStringLiteral("en"));
        // The language is read from the stored preference, Utils::language is set, and changed is
        // emitted exactly once.
        Utils::onChangeLanguage();
        QCOMPARE(Utils::language, QStringLiteral("en"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(seen, QStringLiteral("Yes"));
    }
};

KELVARO_TEST(TestLang)
#include "tst_lang.moc"

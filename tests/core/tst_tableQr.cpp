/*
 * Checks TableQr::parse, which reads a table QR text of exactly 35 characters: a 32-character
 * branch id followed by a 3-character table number. The id comes back lower-cased with dashes
 * after its 8th, 12th, 16th and 20th characters, and any other length gives nullopt.
 */
#include "core/tableQr.h"
#include "testRegistry.h"

#include <QTest>

class TestTableQr : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("branchId");
        QTest::addColumn<QString>("tableNo");
        // The 32 id characters plus "T1a" make 35, and the table number keeps its case.
        QTest::newRow("capitals") << "0F3A9C2E11B24D7E9A0C5B6D7E8F9A0BT1a" << true << "0f3a9c2e-11b2-4d7e-9a0c-5b6d7e8f9a0b"
                                  << "T1a";
        QTest::newRow("lower case") << "00000000000000000000000000000001A01" << true << "00000000-0000-0000-0000-000000000001"
                                    << "A01";
        // The characters of the id are not checked as hexadecimal.
        QTest::newRow("not hexadecimal is the backend's to refuse") << "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz007" << true
                                                                    << "zzzzzzzz-zzzz-zzzz-zzzz-zzzzzzzzzzzz" << "007";
        // Each Cyrillic letter counts as one character, so this text is 35 characters too.
        QTest::newRow("cyrillic table code") << "0F3A9C2E11B24D7E9A0C5B6D7E8F9A0BАБ1" << true << "0f3a9c2e-11b2-4d7e-9a0c-5b6d7e8f9a0b"
                                             << "АБ1";
        QTest::newRow("34 characters") << "0F3A9C2E11B24D7E9A0C5B6D7E8F9A0BT1" << false << "" << "";
        QTest::newRow("36 characters") << "0F3A9C2E11B24D7E9A0C5B6D7E8F9A0BT1aa" << false << "" << "";
        // A dashed id has 36 characters, so its length alone refuses it.
        QTest::newRow("a dashed id") << "0f3a9c2e-11b2-4d7e-9a0c-5b6d7e8f9a0b" << false << "" << "";
        QTest::newRow("empty") << "" << false << "" << "";
    }

    void parse()
    {
        QFETCH(QString, text);
        const std::optional<TableQr> code = TableQr::parse(text);
        QTEST(code.has_value(), "read");
        // Rows that give nullopt check nothing further.
        if (!code)
            return;
        QTEST(code->branchId, "branchId");
        QTEST(code->tableNo, "tableNo");
    }
};

KELVARO_TEST(TestTableQr)
#include "tst_tableQr.moc"

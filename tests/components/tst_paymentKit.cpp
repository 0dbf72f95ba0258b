/*
 * Checks that a QR code view renders at the square size it is given and that scanning a grab of it
 * yields exactly the encoded text, for short, long and Cyrillic input. Also checks that the
 * two-segment switch starts on the index it is given, shows its titles in capitals, and calls back
 * only when the chosen segment changes.
 */
#include "components/button.h"
#include "components/kitFixture.h"
#include "components/qrCodeView.h"
#include "components/segmentedSwitch.h"
#include "platform/codeScanner.h"
#include "testRegistry.h"

#include <QTest>

// The kit's QR code view and two-way switch.
class TestPaymentKit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void qrCodeDecodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("side");
        QTest::newRow("short") << "x" << 200;
        // Three hundred characters make a dense code that must still decode at 200 pixels.
        QTest::newRow("e-receipt data") << QString(300, u'7') << 200;
        QTest::newRow("unicode") << "Банкны апп-р уншуулна уу" << 240;
    }

    void qrCodeDecodes()
    {
        QFETCH(QString, text);
        QFETCH(int, side);
        QrCodeView view(text, side);
        QCOMPARE(view.size(), QSize(side, side));
        QCOMPARE(CodeScanner::decode(view.grab().toImage()), QStringList { text });
    }

    void switchReportsTheOtherSegment()
    {
        QList<int> chosen;
        SegmentedSwitch modes(QStringLiteral("Бүтэн төлөх"), QStringLiteral("Хувааж төлөх"), 1, [&](int index) { chosen << index; });
        QCOMPARE(modes.selected(), 1);
        QCOMPARE(modes.segment(0)->title(), QStringLiteral("БҮТЭН ТӨЛӨХ"));
        QVERIFY(chosen.isEmpty());
        modes.select(0);
        // Choosing the segment that is already chosen must not call back again, so the list holds
        // a single 0.
        modes.select(0);
        QCOMPARE(chosen, QList<int> { 0 });
    }
};

KELVARO_TEST(TestPaymentKit)
#include "tst_paymentKit.moc"

/*
 * Tests CodeScanner decoding QR pictures, both in one-off calls and from a stream of frames. A
 * FixedClock, made in init and dropped in cleanup, sets the time the scanner sees, so the frame
 * throttle can be stepped exactly. RecordingCodeScanner records pause, resume and close.
 * RecordingImagePicker answers the gallery request made by scanPictureFile and records what was
 * asked.
 */
#include "fakes/fixedClock.h"
#include "fakes/qrPicture.h"
#include "fakes/recordingCodeScanner.h"
#include "fakes/recordingImagePicker.h"
#include "testRegistry.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestCodeScanner : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixedClock> clock;

private Q_SLOTS:
    // A fresh clock for each test means time steps made in one test never carry into the next.
    void init() { clock = std::make_unique<FixedClock>(QDateTime(QDate(2026, 12, 15), QTime(10, 0))); }
    void cleanup() { clock.reset(); }

    void decodesQrPictures_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("side");
        QTest::newRow("table code") << "0F3A9C2E11B24D7E9A0C5B6D7E8F9A0BT1a" << 0;
        QTest::newRow("in a large frame") << "0F3A9C2E11B24D7E9A0C5B6D7E8F9A0BT1a" << 900;
        QTest::newRow("cyrillic") << "Ширээ 12" << 0;
        QTest::newRow("link") << "https://kelvaro.mn/promo?code=AB12" << 0;
    }

    void decodesQrPictures()
    {
        QFETCH(QString, text);
        QFETCH(int, side);
        // The side sets the frame size and the code's offset: side 900 places the code at (300,
        // 225), while side 0 gives the bare code at (0, 0).
        const QImage picture = qrPicture(text, side, QPoint(side / 3, side / 4));
        QCOMPARE(CodeScanner::decode(picture), QStringList {text});
    }

    void formatsNarrowTheSymbologies()
    {
        const QImage picture = qrPicture(QStringLiteral("abc"));
        QCOMPARE(CodeScanner::decode(picture, ZXing::BarcodeFormat::QRCode), QStringList {QStringLiteral("abc")});
        // A QR picture gives nothing when only EAN-13 is allowed, so the format argument filters
        // what is read.
        QCOMPARE(CodeScanner::decode(picture, ZXing::BarcodeFormat::EAN13), QStringList());
        // A null image and a plain white image both give an empty list rather than an error.
        QCOMPARE(CodeScanner::decode(QImage()), QStringList());
        QImage blank(200, 200, QImage::Format_RGB32);
        blank.fill(Qt::white);
        QCOMPARE(CodeScanner::decode(blank), QStringList());
    }

    void framesAreDecodedAFewTimesASecond()
    {
        CodeScanner scanner;
        QSignalSpy spy(&scanner, &CodeScanner::scanned);
        const QImage picture = qrPicture(QStringLiteral("T01"));
        // Two frames at the same instant give one signal: the first decodes, and the second falls
        // inside the throttle window.
        scanner.frame(picture);
        scanner.frame(picture);
        // 249 ms later is still inside the window. One more millisecond, 250 in all, lets the next
        // frame decode, so frames are decoded at most every 250 ms.
        clock->at = clock->at.addMSecs(249);
        scanner.frame(picture);
        QCOMPARE(spy.size(), 1);
        clock->at = clock->at.addMSecs(1);
        scanner.frame(picture);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.last().first().toString(), QStringLiteral("T01"));
    }

    void pausedOrClosedDecodesNothing()
    {
        RecordingCodeScanner scanner;
        QSignalSpy spy(&scanner, &CodeScanner::scanned);
        const QImage picture = qrPicture(QStringLiteral("T01"));
        // While paused, both a decoded picture and fed text are dropped. After resume each gives
        // one signal, two in all.
        scanner.pause();
        scanner.feedPicture(picture);
        scanner.feedText(QStringLiteral("x"));
        QCOMPARE(spy.size(), 0);
        scanner.resume();
        scanner.feedPicture(picture);
        scanner.feedText(QStringLiteral("x"));
        QCOMPARE(spy.size(), 2);
        // After close, resume no longer brings decoding back, even a second later when the
        // throttle window has passed. The calls list still records the late resume.
        scanner.close();
        scanner.resume();
        clock->at = clock->at.addSecs(1);
        scanner.feedPicture(picture);
        scanner.feedText(QStringLiteral("x"));
        QCOMPARE(spy.size(), 2);
        QCOMPARE(scanner.calls, (QStringList {"pause", "resume", "close", "resume"}));
    }

    void pictureFileUsesTheSameDecoder_data()
    {
        QTest::addColumn<bool>("picks");
        QTest::addColumn<bool>("hasCode");
        QTest::addColumn<std::optional<QString>>("read");
        // read is what scanPictureFile returns: the text when the picked file holds a code, and
        // nothing when the picture is blanked or nothing is picked.
        QTest::newRow("a code") << true << true << std::optional<QString>(QStringLiteral("0F3A9C2E11B24D7E9A0C5B6D7E8F9A0BT1a"));
        QTest::newRow("no code") << true << false << std::optional<QString>();
        QTest::newRow("nothing picked") << false << true << std::optional<QString>();
    }

    void pictureFileUsesTheSameDecoder()
    {
        QFETCH(bool, picks);
        QFETCH(bool, hasCode);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("table.png"));
        QImage picture = qrPicture(QStringLiteral("0F3A9C2E11B24D7E9A0C5B6D7E8F9A0BT1a"));
        if (!hasCode)
            picture.fill(Qt::white);
        QVERIFY(picture.save(file));
        RecordingImagePicker picker;
        // An empty optional plays a cancelled picker.
        picker.picked = picks ? std::optional<QString>(file) : std::nullopt;
        CodeScanner scanner;
        QTEST(QCoro::waitFor(scanner.scanPictureFile()), "read");
        // Every row asks the picker exactly once and from the gallery, even when nothing comes
        // back.
        QCOMPARE(picker.asked, QList<ImageSource> {ImageSource::gallery});
    }
};

KELVARO_TEST(TestCodeScanner)
#include "tst_codeScanner.moc"

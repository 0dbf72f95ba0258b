/*
 * Tests the shared helpers for formatting and checking input: fixed-pattern number and date
 * formatters that ignore the default locale, duration and decimal parsing, validators, row corner
 * radii, menu icon glyphs and screen size queries. It also covers image compression and picking,
 * URL launching, base64 reading, image downloads into the documents folder and a masked form
 * field. initTestCase points HOME at a temporary folder, so files written by writeFile, writeImage
 * or the helpers under test land there; cleanupTestCase restores it. Network and platform calls go
 * to FakeBackend, RecordingImagePicker and RecordingUrlLauncher, whose recorded requests and
 * replies the tests inspect.
 */
#include "fakes/shownScreens.h"
#include "components/imageUtils.h"
#include "components/myTextFormField.h"
#include "core/bundledFonts.h"
#include "core/cornerRadii.h"
#include "core/formats.h"
#include "core/menuGroupIcon.h"
#include "core/screenSize.h"
#include "core/validators.h"
#include "fakes/fakeBackend.h"
#include "fakes/recordingImagePicker.h"
#include "fakes/recordingUrlLauncher.h"
#include "platform/urlLauncher.h"
#include "testRegistry.h"

#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QRawFont>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <qcoro/qcorotask.h>

using namespace std::chrono_literals;
using std::chrono::microseconds;

// A JPEG of the image carrying an EXIF orientation tag.
static QByteArray jpegWithOrientation(const QImage& image, quint16 orientation)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "jpeg");
    QByteArray tiff("II\x2a\x00\x08\x00\x00\x00\x01\x00\x12\x01\x03\x00\x01\x00\x00\x00", 18);
    // The orientation is appended low byte first, followed by six zero bytes that end the block.
    tiff.append(char(orientation & 0xff)).append(char(orientation >> 8)).append(QByteArray(6, '\0'));
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xff\xe1");
    // The two-byte length is big-endian and counts itself. Here the block is 18 + 2 + 6 = 26 bytes
    // and the payload 6 + 26 = 32, so the length is 34, written as 0x00 0x22.
    segment.append(char((payload.size() + 2) >> 8)).append(char((payload.size() + 2) & 0xff)).append(payload);
    // The segment goes in at offset 2, right after the first two bytes that image.save wrote.
    return jpeg.insert(2, segment);
}

// Lets a test pair any status with any body and content type, for example a 404 that still carries
// a valid PNG.
static FakeResponse fileReply(int status, const QByteArray& body, const QByteArray& contentType)
{
    FakeResponse response;
    response.status = status;
    response.body = body;
    response.contentType = contentType;
    return response;
}

// White image with a red column on every fourth x, so 10 pixels wide gives columns 0, 4 and 8. It
// gives real content that encodes in any format and size.
static QImage stripes(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x = 0; x < size.width(); x += 4)
        for (int y = 0; y < size.height(); ++y)
            image.setPixel(x, y, qRgb(200, 40, 40));
    return image;
}

class TestFormats : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // HOME and XDG_CONFIG_HOME as they were before initTestCase, put back in cleanupTestCase.
    QByteArray m_savedHome;
    QByteArray m_savedConfig;

    // Returns the absolute path under m_home, creating parent folders first. It returns an empty
    // string when the file cannot be opened or not every byte is written, so callers check
    // isEmpty.
    QString writeFile(const QString& relative, const QByteArray& bytes)
    {
        const QString path = m_home.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }

    // Encodes the image in memory in the given format, then writes those bytes through writeFile.
    QString writeImage(const QString& relative, const QImage& image, const char* format)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return writeFile(relative, bytes);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The documents folder follows HOME; keep downloads inside the test.
        QVERIFY(m_home.isValid());
        m_savedHome = qgetenv("HOME");
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(m_home.path()));
        // Unset so the config location, too, is taken from the new HOME rather than from the
        // caller's environment.
        qunsetenv("XDG_CONFIG_HOME");
    }

    void cleanupTestCase()
    {
        qputenv("HOME", m_savedHome);
        // An empty saved value is left unset, since an unset and an empty variable were not told
        // apart when saving.
        if (!m_savedConfig.isEmpty())
            qputenv("XDG_CONFIG_HOME", m_savedConfig);
        // Clears the main window registered by screenSizes, whose widgets were locals of that
        // test.
        ScreenSize::setMainWindow(nullptr);
    }

    void numberFormats_data()
    {
        QTest::addColumn<int>("digits");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("one decimal") << 2 << 1234.5 << "1,234.5";
        QTest::newRow("rounded to two") << 2 << 1234.567 << "1,234.57";
        QTest::newRow("whole") << 2 << 12.0 << "12";
        QTest::newRow("zero") << 2 << 0.0 << "0";
        QTest::newRow("below one") << 2 << 0.5 << "0.5";
        QTest::newRow("millions") << 2 << 1234567.891 << "1,234,567.89";
        QTest::newRow("negative") << 2 << -1234.567 << "-1,234.57";
        // Rounding to zero drops the minus sign: -0.001 shows "0", not "-0".
        QTest::newRow("negative rounds to zero") << 2 << -0.001 << "0";
        // Rounding can carry into a new thousands group: 999.995 becomes 1000, shown as "1,000"
        // with trailing zeros dropped.
        QTest::newRow("carry into a new group") << 2 << 999.995 << "1,000";
        QTest::newRow("tie rounds away from zero") << 2 << 0.125 << "0.13";
        // 1.005 is stored in binary slightly off its decimal text, yet the row expects the decimal
        // tie to round up to "1.01".
        QTest::newRow("decimal tie of a binary value") << 2 << 1.005 << "1.01";
        QTest::newRow("three digits, short") << 3 << 2.5 << "2.5";
        QTest::newRow("three digits, thousand") << 3 << 1000.0 << "1,000";
        QTest::newRow("three digits, rounded") << 3 << 1.23456 << "1.235";
        QTest::newRow("five digits") << 5 << 0.123456 << "0.12346";
        QTest::newRow("five digits, grouped") << 5 << 12345.6789 << "12,345.6789";
    }

    void numberFormats()
    {
        QFETCH(int, digits);
        QFETCH(double, value);
        QFETCH(QString, text);
        // Indexed by the digits column; only indices 2, 3 and 5 hold formatters, so data rows may
        // only use those counts.
        const NumberFormat* formats[] = { nullptr, nullptr, &formatter, &formatter3dot, nullptr, &formatter5dot };
        QCOMPARE(formats[digits]->format(value), text);
    }

    void dateFormats()
    {
        // Every part of the moment is a single digit, so each expected string also shows the zero
        // padding.
        const QDateTime moment(QDate(2024, 3, 5), QTime(7, 8, 9));
        QCOMPARE(dateFormatter.format(moment), QStringLiteral("2024-03-05"));
        QCOMPARE(dateFormatter.format(moment.date()), QStringLiteral("2024-03-05"));
        QCOMPARE(timeFormatter.format(moment), QStringLiteral("07:08"));
        QCOMPARE(timeFormatter.format(moment.time()), QStringLiteral("07:08"));
        QCOMPARE(datetimeFormatter.format(moment), QStringLiteral("2024-03-05 07:08:09"));
        QCOMPARE(datetimeFormatteryyyyMdHms.format(moment), QStringLiteral("2024.03.05 07:08:09"));
        QCOMPARE(datetimeFormatteryyMdHms.format(moment), QStringLiteral("2024.03.05 07:08:09"));
        // The six digits are the day, month and hour of the moment, each padded to two digits.
        QCOMPARE(datetimeFormatterdMH.format(moment), QStringLiteral("050307"));
    }

    void formatsIgnoreTheLocale()
    {
        // Arabic digits and "," as the decimal point would show here.
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
        const QString date = datetimeFormatter.format(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 1)));
        const QString money = formatter.format(1234.5);
        QLocale::setDefault(saved);
        QCOMPARE(date, QStringLiteral("2024-12-31 23:59:01"));
        QCOMPARE(money, QStringLiteral("1,234.5"));
    }

    void parseDuration_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("micros");
        // 8 h 30 min is 30,600 s, which is 30,600,000,000 µs.
        QTest::newRow("time of day") << "08:30:00" << true << qint64(30'600'000'000);
        QTest::newRow("seconds with fraction") << "12.5" << true << qint64(12'500'000);
        QTest::newRow("seconds only") << "45" << true << qint64(45'000'000);
        QTest::newRow("minutes and seconds") << "1:30" << true << qint64(90'000'000);
        // The fraction is rounded to whole microseconds: 0.0000004 s drops, while 0.0000005 s adds
        // one microsecond.
        QTest::newRow("below half a microsecond dropped") << "1:02:03.0000004" << true << qint64(3'723'000'000);
        QTest::newRow("half a microsecond rounds up") << "1:02:03.0000005" << true << qint64(3'723'000'001);
        QTest::newRow("hours above a day") << "26:00:00" << true << qint64(93'600'000'000);
        // Only the last three colon-separated parts are read, so text before the hours is ignored
        // even when it is not a number.
        QTest::newRow("parts before the hours ignored") << "x:1:02:03" << true << qint64(3'723'000'000);
        QTest::newRow("minutes not a number") << "08:xx:00" << false << qint64(0);
        QTest::newRow("hours not a number") << "ab:00:00" << false << qint64(0);
        QTest::newRow("seconds not a number") << "08:30:5s" << false << qint64(0);
        // A fraction is accepted only in the seconds part.
        QTest::newRow("fraction in minutes") << "1.5:00" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        // 9,223,372,036,854 s is 9,223,372,036,854,000,000 µs; adding 999,999 exceeds the qint64
        // maximum of 9,223,372,036,854,775,807, so the text is refused.
        QTest::newRow("fraction past the largest total") << "9223372036854.999999" << false << qint64(0);
        QTest::newRow("empty seconds") << "08:30:" << false << qint64(0);
        // Hours this large overflow the microsecond count, so the text is refused rather than
        // wrapped.
        QTest::newRow("too large") << "9999999999999:00:00" << false << qint64(0);
    }

    void parseDuration()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, micros);
        const std::optional<microseconds> duration = Utils::parseDuration(text);
        QCOMPARE(duration.has_value(), valid);
        if (valid)
            QCOMPARE(duration->count(), micros);
    }

    void durationTexts_data()
    {
        QTest::addColumn<qint64>("micros");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("hhmm");
        QTest::newRow("zero") << qint64(0) << "00:00:00" << "00:00";
        // 3,725 s is 1 h 2 min 5 s; the hh:mm form simply drops the seconds.
        QTest::newRow("3725 s") << qint64(3'725'000'000) << "01:02:05" << "01:02";
        QTest::newRow("90 min") << qint64(5'400'000'000) << "01:30:00" << "01:30";
        QTest::newRow("8 h 5 min") << qint64(29'100'000'000) << "08:05:00" << "08:05";
        // Hours keep counting past 24.
        QTest::newRow("26 h not wrapped") << qint64(93'600'000'000) << "26:00:00" << "26:00";
        // Fractions are cut, not rounded: 59.999999 s shows 59 s, and the hh:mm form shows 00:00.
        QTest::newRow("fraction of a second dropped") << qint64(59'999'999) << "00:00:59" << "00:00";
        // A negative duration gets one leading minus sign, and the parts are formatted from its
        // size.
        QTest::newRow("negative") << qint64(-3'725'000'000) << "-01:02:05" << "-01:02";
    }

    void durationTexts()
    {
        QFETCH(qint64, micros);
        QFETCH(QString, full);
        QFETCH(QString, hhmm);
        QCOMPARE(Utils::durationToString(microseconds(micros)), full);
        QCOMPARE(Utils::durationToStringHhmm(microseconds(micros)), hhmm);
    }

    void parseDecimal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<double>("value");
        QTest::newRow("whole") << "5" << true << 5.0;
        QTest::newRow("fraction") << "5.25" << true << 5.25;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        QTest::newRow("trailing point") << "5." << true << 5.0;
        QTest::newRow("negative") << "-2.5" << true << -2.5;
        QTest::newRow("plus sign") << "+3" << true << 3.0;
        QTest::newRow("zero") << "0" << true << 0.0;
        // Exponents are read in either case and with a sign: 25E-1 is 2.5.
        QTest::newRow("exponent") << "1.5e3" << true << 1500.0;
        QTest::newRow("capital exponent with sign") << "25E-1" << true << 2.5;
        QTest::newRow("blanks around") << " \t 12 \n" << true << 12.0;
        // An exponent too small to hold reads as 0, while one too large (1e999) is refused.
        QTest::newRow("underflow reads as zero") << "1e-999" << true << 0.0;
        QTest::newRow("comma") << "1,5" << false << 0.0;
        QTest::newRow("grouping comma") << "1,000" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("trailing letter") << "12a" << false << 0.0;
        // NaN and infinity spellings are refused in any case and with a sign.
        QTest::newRow("nan") << "nan" << false << 0.0;
        QTest::newRow("NaN") << "NaN" << false << 0.0;
        QTest::newRow("inf") << "inf" << false << 0.0;
        QTest::newRow("Infinity") << "-Infinity" << false << 0.0;
        QTest::newRow("overflow") << "1e999" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("lone minus") << "-" << false << 0.0;
        QTest::newRow("lone point") << "." << false << 0.0;
        QTest::newRow("exponent without digits") << "1e" << false << 0.0;
        QTest::newRow("exponent alone") << "e5" << false << 0.0;
        QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
        QTest::newRow("blank inside") << "1 000" << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        // Only ASCII digits count; the digits in this row are other Unicode digit characters.
        QTest::newRow("other digits") << QString::fromUtf8("١٢") << false << 0.0;
    }

    void parseDecimal()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(double, value);
        const std::optional<double> parsed = Utils::parseDecimal(text);
        QCOMPARE(parsed.has_value(), readable);
        if (readable)
            QCOMPARE(*parsed, value);
    }

    void dateTimeText_data()
    {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QString>("text");
        // Local times carry no zone suffix, and milliseconds are always three digits: 45 ms shows
        // as .045.
        QTest::newRow("local with milliseconds") << QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9, 45)) << "2024-03-05 07:08:09.045";
        QTest::newRow("local midnight") << QDateTime(QDate(2024, 3, 1), QTime(0, 0)) << "2024-03-01 00:00:00.000";
        QTest::newRow("utc") << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 999), Qt::UTC) << "2024-12-31 23:59:59.999Z";
        // An offset time is converted to UTC: 08:00 at +8 h is 00:00Z.
        QTest::newRow("offset held as utc") << QDateTime(QDate(2024, 3, 5), QTime(8, 0), Qt::OffsetFromUTC, 8 * 3600)
                                            << "2024-03-05 00:00:00.000Z";
    }

    void dateTimeText()
    {
        QFETCH(QDateTime, value);
        QTEST(Utils::dateTimeText(value), "text");
    }

    void validators_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // A phone number is eight digits, optionally preceded by +9 or 09; seven or nine digits,
        // and any other prefix, are refused.
        QTest::newRow("phone: eight digits") << "phone" << "99112233" << true;
        QTest::newRow("phone: +9 prefix") << "phone" << "+999112233" << true;
        QTest::newRow("phone: 09 prefix") << "phone" << "0999112233" << true;
        QTest::newRow("phone: seven digits") << "phone" << "9911223" << false;
        QTest::newRow("phone: nine digits") << "phone" << "991122334" << false;
        QTest::newRow("phone: other prefix") << "phone" << "+899112233" << false;
        QTest::newRow("phone: 19 prefix") << "phone" << "1999112233" << false;
        // The trailing line break is refused, so the whole text has to match, not just a line of
        // it.
        QTest::newRow("phone: line break after") << "phone" << "99112233\n" << false;
        // Full-width digits are not taken as digits.
        QTest::newRow("phone: wide digits") << "phone" << QString::fromUtf8("９９１１２２３３") << false;
        QTest::newRow("password: lower case only") << "password" << "abcdefgh" << false;
        QTest::newRow("password: both cases, no digit") << "password" << "abcdEFGH" << false;
        // Passwords need at least eight characters, with a lower-case letter, an upper-case letter
        // and a digit.
        QTest::newRow("password: seven letters and a digit") << "password" << "abcdEFG1" << true;
        QTest::newRow("password: seven characters") << "password" << "aB1cdef" << false;
        QTest::newRow("password: no lower case") << "password" << "ABCDEFG1" << false;
        QTest::newRow("password: line break after") << "password" << "abcdEFG1\n" << false;
        // The email rows record the exact accepted set, including text after a full address and
        // the rejection of dashes in the domain.
        QTest::newRow("email: plain") << "email" << "name@mail.com" << true;
        QTest::newRow("email: name signs") << "email" << "a+b/c{d}~'e`@x1.mn" << true;
        QTest::newRow("email: leading and double dots") << "email" << ".a..b@mail.com" << true;
        QTest::newRow("email: anything after the match") << "email" << "name@mail.com,more" << true;
        QTest::newRow("email: blank after") << "email" << "name@mail.com " << false;
        QTest::newRow("email: blank inside") << "email" << "na me@mail.com" << false;
        QTest::newRow("email: no dot in domain") << "email" << "name@mail" << false;
        QTest::newRow("email: digit ending") << "email" << "name@mail.1" << false;
        QTest::newRow("email: dash in domain") << "email" << "name@my-mail.com" << false;
        QTest::newRow("email: colon in name") << "email" << "na:me@mail.com" << false;
    }

    void validators()
    {
        QFETCH(QString, rule);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        // The rule column picks the validator; any rule other than phone or password is checked as
        // an email.
        const bool result = rule == u"phone" ? Utils::validatePhone(text)
            : rule == u"password"            ? Utils::validatePassword(text)
                                             : Utils::validateEmail(text);
        QCOMPARE(result, valid);
    }

    void cornerRadii_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("top");
        QTest::addColumn<bool>("bottom");
        // A single row and an empty group both get all four corners rounded.
        QTest::newRow("single row") << 1 << 0 << true << true;
        QTest::newRow("empty group") << 0 << 0 << true << true;
        QTest::newRow("first of three") << 3 << 0 << true << false;
        QTest::newRow("middle of three") << 3 << 1 << false << false;
        QTest::newRow("last of three") << 3 << 2 << false << true;
        QTest::newRow("last of two") << 2 << 1 << false << true;
    }

    void cornerRadii()
    {
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(bool, top);
        QFETCH(bool, bottom);
        const double t = top ? 8 : 0;
        const double b = bottom ? 8 : 0;
        // Expected radii are listed as the two top corners, then the two bottom corners, each 8 or
        // 0.
        QCOMPARE(Utils::settingListTileborderRadius(count, index), (CornerRadii { t, t, b, b }));
    }

    void menuGroupIcons()
    {
        const QStringList names { "mortarPestle", "restaurant", "cafe", "keypad", "gulp", "ice_cream", "untappd",
            "beer", "wine", "leaf", "hamburger" };
        // The glyphs are checked against the bundled icon font at size 24, so each name must map
        // to a character that font has.
        const QRawFont font = QRawFont::fromFont(BundledFonts::icons(24));
        QSet<QChar> glyphs;
        for (const QString& name : names) {
            QVERIFY2(font.supportsCharacter(Utils::getIcon(name)), qPrintable(name));
            glyphs.insert(Utils::getIcon(name));
        }
        // As many distinct glyphs as names proves that no two names share a glyph.
        QCOMPARE(glyphs.size(), names.size());
        // Unknown names and the empty string fall back to the mortarPestle glyph.
        QCOMPARE(Utils::getIcon(QStringLiteral("pizza")), Utils::getIcon(QStringLiteral("mortarPestle")));
        QCOMPARE(Utils::getIcon(QString()), Utils::getIcon(QStringLiteral("mortarPestle")));
    }

    void screenSizes_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<int>("minSize");
        QTest::addColumn<bool>("tablet");
        // maxWidth is capped at 600, so a 390-wide phone keeps 390. minSize is the shorter side.
        QTest::newRow("desktop") << QSize(1920, 1080) << 600 << 1080 << true;
        QTest::newRow("800 wide") << QSize(800, 1280) << 600 << 800 << false;
        // Tablet depends on width above 800: 800×1280 is not a tablet, while 801×600 is, even
        // though its shorter side is only 600.
        QTest::newRow("801 wide") << QSize(801, 600) << 600 << 600 << true;
        QTest::newRow("phone") << QSize(390, 844) << 390 << 390 << false;
    }

    void screenSizes()
    {
        QFETCH(QSize, window);
        QWidget main;
        main.resize(window);
        // The child checks that width queries made through any widget report the main window's
        // width, not the widget's own 10 pixels.
        auto* child = new QWidget(&main);
        child->resize(10, 10);
        ScreenSize::setMainWindow(&main);
        QCOMPARE(screenWidth(), window.width());
        QCOMPARE(screenHeight(), window.height());
        QTEST(screenMaxWidth(), "maxWidth");
        QTEST(Utils::screenMinSize(), "minSize");
        QTEST(Utils::isTablet(), "tablet");
        QCOMPARE(getScreenWidth(child), window.width());
        QCOMPARE(getSafeWidth(child), window.width());
        QCOMPARE(safeAreaHeight(), window.height());
        // With the main window registered, the safe area is the whole window height with no bottom
        // inset.
        QCOMPARE(safeAreaBottomHeight(), 0);
    }

    void screenSizeFallsBackToTheScreen()
    {
        {
            // The widget is destroyed at the end of this block, and the registration is expected
            // to drop to null with it.
            QWidget main;
            ScreenSize::setMainWindow(&main);
        }
        QCOMPARE(ScreenSize::mainWindow(), nullptr);
        // With no main window, sizes come from the primary screen.
        QCOMPARE(QSize(screenWidth(), screenHeight()), QGuiApplication::primaryScreen()->size());
    }

    void textSizeGrowsWithTheText()
    {
        const QSizeF one = Utils::textSize(QStringLiteral("Kelvaro"));
        QVERIFY(one.width() > 0 && one.height() > 0);
        // Width grows with more text on one line, and height grows with a line break.
        QVERIFY(Utils::textSize(QStringLiteral("Kelvaro Kelvaro")).width() > one.width());
        QVERIFY(Utils::textSize(QStringLiteral("Kelvaro\nKelvaro")).height() > one.height());
    }

    void compressFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QSize>("compressedSize");
        // Accepted files get "_out" before the last suffix, keep its case and are written next to
        // the source.
        QTest::newRow("jpg") << "photo.jpg" << QByteArray("jpeg") << QSize(100, 50) << "photo_out.jpg" << QSize(100, 50);
        QTest::newRow("upper-case JPEG") << "photo.JPEG" << QByteArray("jpeg") << QSize(100, 50) << "photo_out.JPEG"
                                         << QSize(100, 50);
        // 3840×2700 comes out at half size on both sides, while 2400×1000 is left as it is.
        QTest::newRow("large png scaled by the smaller factor") << "big.png" << QByteArray("png") << QSize(3840, 2700)
                                                                << "big_out.png" << QSize(1920, 1350);
        QTest::newRow("wide png whose height fits is kept") << "wide.png" << QByteArray("png") << QSize(2400, 1000)
                                                            << "wide_out.png" << QSize(2400, 1000);
        // Only the last suffix is split off, so "a.b.png" becomes "a.b_out.png".
        QTest::newRow("dots in the name") << "a.b.png" << QByteArray("png") << QSize(20, 20) << "a.b_out.png"
                                          << QSize(20, 20);
        QTest::newRow("gif") << "anim.gif" << QByteArray("gif") << QSize(20, 20) << "" << QSize();
        // Only the file's own suffix counts: a gif stays refused inside a folder whose name ends
        // in ".jpg", and ".jp2" is refused although the bytes are JPEG.
        QTest::newRow("gif in a folder named like a jpg") << "x.jpg.dir/a.gif" << QByteArray("gif") << QSize(20, 20)
                                                          << "" << QSize();
        QTest::newRow("jpeg 2000 name") << "scan.jp2" << QByteArray("jpeg") << QSize(20, 20) << "" << QSize();
    }

    void compressFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(QSize, size);
        QFETCH(QString, target);
        QFETCH(QSize, compressedSize);
        const QString source = writeImage(QStringLiteral("compress/") + name, stripes(size), format.constData());
        QVERIFY(!source.isEmpty());
        // The folder listing taken beforehand lets refused rows prove that nothing new was
        // written.
        const QStringList before = QDir(QFileInfo(source).absolutePath()).entryList(QDir::Files);

        const std::optional<QString> compressed = Utils::compressFile(source);
        if (target.isEmpty()) {
            QVERIFY(!compressed);
            QCOMPARE(QDir(QFileInfo(source).absolutePath()).entryList(QDir::Files), before);
            return;
        }
        QVERIFY(compressed);
        QCOMPARE(QFileInfo(*compressed).fileName(), target);
        QCOMPARE(QFileInfo(*compressed).absolutePath(), QFileInfo(source).absolutePath());
        QImageReader reader(*compressed);
        // The output keeps the source's format and, for the rows above, the given size.
        QCOMPARE(reader.format(), format);
        QCOMPARE(reader.size(), compressedSize);
    }

    void compressFileAppliesOrientationAndDropsMetadata()
    {
        QImage image = stripes(QSize(120, 60));
        const QString jpeg = writeFile(QStringLiteral("exif/turned.jpg"), jpegWithOrientation(image, 6));
        // The text is set after the JPEG was written, so only the PNG carries the comment.
        image.setText(QStringLiteral("Comment"), QStringLiteral("private note"));
        const QString png = writeImage(QStringLiteral("exif/noted.png"), image, "png");

        const std::optional<QString> upright = Utils::compressFile(jpeg);
        QVERIFY(upright);
        // The tag value 6 is expected to swap the sides, so the 120×60 picture comes out 60×120.
        QCOMPARE(QImageReader(*upright).size(), QSize(60, 120));
        const std::optional<QString> plain = Utils::compressFile(png);
        QVERIFY(plain);
        for (const QString& path : { *upright, *plain }) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            // Neither the EXIF block nor the PNG text may survive in the compressed files.
            QVERIFY(!bytes.contains("Exif"));
            QVERIFY(!bytes.contains("private note"));
        }
    }

    void compressFileUsesLowQuality()
    {
        // A busy, noisy pattern makes the JPEG size depend strongly on quality.
        QImage image(800, 600, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x * y) % 256));
        QByteArray best;
        QBuffer buffer(&best);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "jpeg", 90);
        const QString source = writeFile(QStringLiteral("quality/busy.jpg"), best);
        const std::optional<QString> compressed = Utils::compressFile(source);
        QVERIFY(compressed);
        // The source was saved at quality 90, and the output must be under a quarter of its size:
        // 200,000 source bytes would allow at most 49,999.
        QVERIFY(QFileInfo(*compressed).size() * 4 < best.size());
    }

    void pickImage_data()
    {
        QTest::addColumn<bool>("picks");
        QTest::addColumn<int>("source");
        QTest::newRow("camera photo") << true << int(ImageSource::camera);
        QTest::newRow("gallery photo") << true << int(ImageSource::gallery);
        QTest::newRow("nothing picked") << false << int(ImageSource::gallery);
    }

    void pickImage()
    {
        QFETCH(bool, picks);
        QFETCH(int, source);
        RecordingImagePicker picker;
        // With no picked path the picker returns nothing, which is the "nothing picked" row.
        if (picks)
            picker.picked = writeImage(QStringLiteral("picked/shot.jpg"), stripes(QSize(40, 30)), "jpeg");
        // The data column holds the source as an int, which is cast back to ImageSource here.
        const std::optional<QString> result = QCoro::waitFor(Utils::pickImage(ImageSource(source)));
        QCOMPARE(picker.asked, QList<ImageSource> { ImageSource(source) });
        QCOMPARE(result.has_value(), picks);
        if (picks)
            QCOMPARE(*result, m_home.filePath(QStringLiteral("picked/shot_out.jpg")));
    }

    void pickImageRefusesOtherFiles()
    {
        RecordingImagePicker picker;
        picker.picked = writeImage(QStringLiteral("picked/anim.gif"), stripes(QSize(10, 10)), "gif");
        // A picked gif is refused, just as compressFile refuses it.
        QVERIFY(!QCoro::waitFor(Utils::pickImage(ImageSource::gallery)));
    }

    void launchURL()
    {
        RecordingUrlLauncher launcher;
        const QString link = QStringLiteral("qpay://q?qPay_QRcode=a%2Bb&x=1");
        QVERIFY(QCoro::waitFor(Utils::launchURL(link)));
        QCOMPARE(launcher.opened, QList<QUrl> { QUrl(link) });
        // The link reaches the launcher unchanged, with its percent-encoding such as %2B intact.
        QCOMPARE(launcher.opened.first().toString(QUrl::FullyEncoded), link);

        // When the launcher reports failure, launchURL returns false. The count of two shows the
        // https link still reached the launcher while the empty string did not.
        launcher.handled = false;
        QVERIFY(!QCoro::waitFor(Utils::launchURL(QStringLiteral("https://bank.example/"))));
        QVERIFY(!QCoro::waitFor(Utils::launchURL(QString())));
        QCOMPARE(launcher.opened.size(), 2);
    }

    void launchURLRefusesLocalAddresses_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("blank") << "  ";
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("file in capitals") << "FILE:///etc/passwd";
        QTest::newRow("data") << "data:text/html,<script>alert(1)</script>";
        QTest::newRow("script") << "javascript:alert(1)";
        // Blank, file (in any case), data and javascript links are refused before reaching the
        // launcher, even after leading blanks.
        QTest::newRow("script after blanks") << " javascript:alert(1)";
    }

    void launchURLRefusesLocalAddresses()
    {
        QFETCH(QString, link);
        RecordingUrlLauncher launcher;
        QVERIFY(!QCoro::waitFor(Utils::launchURL(link)));
        QVERIFY(launcher.opened.isEmpty());
    }

    void setFileToBase64()
    {
        // The length is given because the data starts with a NUL. The literal is split so that
        // "abc" is not read as further hex digits of \xff.
        const QString path = writeFile(QStringLiteral("base64/bytes.bin"), QByteArray("\x00\xff" "abc", 5));
        // Five bytes encode to eight characters, the last one "=" padding.
        QCOMPARE(Utils::setFileToBase64(path), std::optional<QString>(QStringLiteral("AP9hYmM=")));
        // A missing file gives nullopt rather than an empty string.
        QCOMPARE(Utils::setFileToBase64(m_home.filePath(QStringLiteral("base64/none.bin"))), std::nullopt);
    }

    void fileFromImageUrl_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("written");
        QTest::newRow("image") << "avatar.png" << "member-5.png" << true;
        // A 404 is refused even though the reply body is a valid PNG.
        QTest::newRow("not found") << "missing.png" << "member-5.png" << false;
        QTest::newRow("page, not an image") << "page.html" << "member-5.png" << false;
        // The name must be a plain, non-empty file name: no parent step and no folder part.
        QTest::newRow("name climbing out") << "avatar.png" << "../x" << false;
        QTest::newRow("name with a folder") << "avatar.png" << "a/b.png" << false;
        QTest::newRow("empty name") << "avatar.png" << "" << false;
        // A local file URL is refused even though it points at a real image.
        QTest::newRow("local file URL") << "file" << "member-5.png" << false;
    }

    void fileFromImageUrl()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(bool, written);
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // Downloads must stay under the temporary HOME set in initTestCase.
        QVERIFY(documents.startsWith(m_home.path()));
        QDir(documents).removeRecursively();
        // Rows share the documents folder and HOME, so earlier downloads and any stray "x" are
        // removed first.
        QDir(m_home.path()).remove(QStringLiteral("x"));

        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        stripes(QSize(8, 8)).save(&buffer, "png");
        FakeBackend server;
        QVERIFY(server.listenPlain());
        const FakeResponse image = fileReply(200, png, "image/png");
        const FakeResponse missing = fileReply(404, png, "image/png");
        const FakeResponse page = fileReply(200, "<html></html>", "text/html");
        server.replace("GET", "avatar.png", image);
        server.replace("GET", "missing.png", missing);
        server.replace("GET", "page.html", page);

        const QString local = writeImage(QStringLiteral("local.png"), stripes(QSize(8, 8)), "png");
        // The "file" row uses a file URL for a real local image instead of a backend address.
        const QString url = path == u"file" ? QUrl::fromLocalFile(local).toString() : server.baseUrl() + path;
        const std::optional<QString> file = QCoro::waitFor(Utils::fileFromImageUrl(url, name));
        QCOMPARE(file.has_value(), written);
        // The documents folder sits under HOME, so a "../x" name escaping it would land at HOME/x;
        // no row may create that file.
        QVERIFY(!QFile::exists(m_home.filePath(QStringLiteral("x"))));
        if (!written) {
            QVERIFY(!QFile::exists(QDir(documents).filePath(QStringLiteral("member-5.png"))));
            return;
        }
        // The saved file is named by the given name in the documents folder and holds exactly the
        // downloaded bytes.
        QCOMPARE(*file, QDir(documents).filePath(name));
        QFile saved(*file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), png);
    }

    void fileFromImageUrlReplacesAndSkipsEmptyUrls()
    {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(QDir().mkpath(documents));
        QFile old(QDir(documents).filePath(QStringLiteral("member-7.png")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        // An existing file with the target name must be replaced by the download.
        old.write("old");
        old.close();

        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        stripes(QSize(4, 4)).save(&buffer, "png");
        FakeBackend server;
        QVERIFY(server.listenPlain());
        server.replace("GET", "avatar.png", fileReply(200, png, "image/png"));

        // Neither nullopt nor an empty URL starts a request, which the zero request count
        // confirms.
        QVERIFY(!QCoro::waitFor(Utils::fileFromImageUrl(std::nullopt, QStringLiteral("member-7.png"))));
        QVERIFY(!QCoro::waitFor(Utils::fileFromImageUrl(QString(), QStringLiteral("member-7.png"))));
        QCOMPARE(server.requests().size(), 0);
        QVERIFY(QCoro::waitFor(Utils::fileFromImageUrl(server.baseUrl() + "avatar.png", QStringLiteral("member-7.png"))));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), png);
    }

    void myTextFormFieldMasksAndValidates()
    {
        QStringList changes;
        QString saved;
        MyTextFormField::Options options;
        // The phone mask runs before onChanged, so only masked text is reported and kept.
        options.inputFormatters = { [](const QString& text) { return inputPhoneMask.apply(text); } };
        options.onChanged = [&](const QString& text) { changes.append(text); };
        options.onSaved = [&](const QString& text) { saved = text; };
        options.validator = [](const QString& text) -> std::optional<QString> {
            if (Utils::validatePhone(text))
                return std::nullopt;
            return QStringLiteral("Утасны дугаар буруу");
        };
        MyTextFormField field(QStringLiteral("Утас"), Qt::ImhDigitsOnly, Qt::EnterKeyDone, options);
        field.show();
        const ShownScreens::Guard checked(&field);
        // On the white of the forms that hold it.
        Styles::setGround(&field, Qt::white);
        // The error label is found by its object name.
        auto* error = field.findChild<QLabel*>(QStringLiteral("errorText"));
        QVERIFY(error);

        // The mask drops the letter: typing "9911a22" leaves "991122", six digits, which the phone
        // validator refuses.
        QTest::keyClicks(field.lineEdit(), QStringLiteral("9911a22"));
        QCOMPARE(field.text(), QStringLiteral("991122"));
        QVERIFY(!field.validate());
        QCOMPARE(error->text(), QStringLiteral("Утасны дугаар буруу"));
        QVERIFY(!error->isHidden());

        // Appending "33445" stops at eight digits, so the final 5 is dropped and the number
        // becomes valid.
        QTest::keyClicks(field.lineEdit(), QStringLiteral("33445"));
        QCOMPARE(field.text(), QStringLiteral("99112233"));
        QCOMPARE(changes.last(), QStringLiteral("99112233"));
        // A passing validation hides the error label again.
        QVERIFY(field.validate());
        QVERIFY(error->isHidden());
        // save passes the current field text to onSaved.
        field.save();
        QCOMPARE(saved, QStringLiteral("99112233"));
    }
};

KELVARO_TEST(TestFormats)
#include "tst_formats.moc"

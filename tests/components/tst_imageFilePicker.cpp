/*
 * Tests the kit's picture chooser on the fixture window's navigator. One test opens it through the
 * image picker's gallery source, checks its title and button texts in two languages, and expects
 * Cancel to answer with nothing. The other opens it on a temporary folder, browses into a
 * subfolder, marks a picture and opens it. Helpers read the listed rows by object name and sample
 * the Open button's fill, and two states are saved for the screen check.
 */
#include "components/button.h"
#include "components/imageFilePicker.h"
#include "components/inkTile.h"
#include "components/kitFixture.h"
#include "components/myText.h"
#include "fakes/screenCheck.h"
#include "platform/imagePicker.h"
#include "testRegistry.h"

#include <QDir>
#include <QImage>
#include <QScrollArea>
#include <QTemporaryDir>

// The rows' names, top to bottom.
static QStringList rows(const ImageFilePicker* picker)
{
    // Collects the object names of the InkTiles in the files scroll area's content, in
    // findChildren order, which the tests compare as the rows' top-to-bottom order.
    QStringList names;
    for (const InkTile* tile : picker->findChild<QScrollArea*>(QStringLiteral("files"))->widget()->findChildren<InkTile*>())
        names << tile->objectName();
    return names;
}

// The colour a button is filled with, beside its left edge.
static QColor pickerButtonFill(QWidget* button)
{
    // Samples one pixel 3 px in from the left edge at half height, so the result is the button's
    // fill and not its outline or text; the test compares it with the accent colour.
    return button->grab().toImage().pixelColor(3, button->height() / 2);
}

static void verifyPickerScreen(const KitWindow& window, const QString& name)
{
    const QDir out(QCoreApplication::applicationDirPath() + QStringLiteral("/../kit-gallery"));
    QVERIFY(out.mkpath(QStringLiteral(".")));
    ScreenCheck::verify(window.navigator->window(), out, name, { 800, 1280 });
}

// The kit's picture chooser, which the image picker opens where there is
// no camera: its texts follow the language; folders open and a picture is
// picked by taps.
class TestImageFilePicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Resets the language after each test, since speaksTheAppsLanguage switches it.
    void cleanup() { Lang::instance().setLanguage(QStringLiteral("mn")); }

    void speaksTheAppsLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("mn") << "mn" << QStringList { "Зураг сонгох", "Цуцлах", "Нээх" };
        QTest::newRow("en") << "en" << QStringList { "Choose a picture", "Cancel", "Open" };
    }

    void speaksTheAppsLanguage()
    {
        QFETCH(QString, language);
        KitWindow window(390, 844);
        Lang::instance().setLanguage(language);
        // The chooser is reached through ImagePicker's gallery source, and the test expects the
        // kit chooser to appear there.
        QCoro::Task<std::optional<QString>> picked = ImagePicker::instance().pick(ImageSource::gallery);
        KitWindow::settle();
        auto* picker = window.find<ImageFilePicker>(QStringLiteral("ImageFilePicker"));
        QVERIFY(picker);
        // The chooser's whole geometry must lie inside the 390×844 navigator.
        QVERIFY(QRect(QPoint(), window.navigator->size()).contains(picker->geometry()));
        auto* cancel = picker->findChild<Button*>(QStringLiteral("cancel"));
        auto* open = picker->findChild<Button*>(QStringLiteral("open"));
        QTEST((QStringList { picker->findChild<MyText*>(QStringLiteral("title"))->text(), cancel->titleView()->text(), open->titleView()->text() }), "texts");
        // Open's accessible text must equal its visible title.
        QCOMPARE(open->accessibleText(), open->titleView()->text());
        window.tap(cancel);
        // Tapping Cancel completes the pick with an empty optional.
        QCOMPARE(finish(picked), std::nullopt);
    }

    void picksAPictureByTaps()
    {
        // A subfolder, a picture and a text file: the first listing is expected to be "..", then
        // demo, then b.jpg, with notes.txt left out.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("demo")));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(dir.filePath(QStringLiteral("b.jpg"))));
        QVERIFY(image.save(dir.filePath(QStringLiteral("demo/qr.png"))));
        QFile notes(dir.filePath(QStringLiteral("notes.txt")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.close();
        KitWindow window(390, 844);
        QCoro::Task<std::optional<QString>> picked = ImageFilePicker::choose(dir.path());
        KitWindow::settle();
        auto* picker = window.find<ImageFilePicker>(QStringLiteral("ImageFilePicker"));
        QVERIFY(picker);
        QCOMPARE(rows(picker), (QStringList { "..", "demo", "b.jpg" }));
        window.tap(picker->findChild<InkTile*>(QStringLiteral("demo")));
        // Tapping a folder row moves the chooser into it and relists it.
        QCOMPARE(picker->folder(), dir.filePath(QStringLiteral("demo")));
        QCOMPARE(rows(picker), (QStringList { "..", "qr.png" }));
        auto* open = picker->findChild<Button*>(QStringLiteral("open"));
        // Nothing marked yet: "Open" looks inactive and does nothing.
        QVERIFY2(pickerButtonFill(open) != Styles::accent, qPrintable(pickerButtonFill(open).name()));
        verifyPickerScreen(window, QStringLiteral("picker-nothing-marked"));
        // Tapping the inactive Open leaves the chooser as the single overlay.
        window.tap(open);
        QCOMPARE(window.navigator->overlayCount(), 1);
        // Tapping a file row marks its full path, and after settling Open takes the accent fill.
        window.tap(picker->findChild<InkTile*>(QStringLiteral("qr.png")));
        QCOMPARE(picker->marked(), dir.filePath(QStringLiteral("demo/qr.png")));
        KitWindow::settle();
        QCOMPARE(pickerButtonFill(open), Styles::accent);
        verifyPickerScreen(window, QStringLiteral("picker-marked"));
        // With a picture marked, Open completes the task with that path.
        window.tap(open);
        QCOMPARE(finish(picked), std::optional<QString>(dir.filePath(QStringLiteral("demo/qr.png"))));
    }
};

KELVARO_TEST(TestImageFilePicker)
#include "tst_imageFilePicker.moc"

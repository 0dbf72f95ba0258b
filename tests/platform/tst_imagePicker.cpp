/*
 * Tests ImagePicker with its file chooser replaced by a coroutine, answerWith, that records the
 * folder it was opened in and returns a preset answer. cleanup clears the replacement, so each
 * test starts with no chooser installed.
 */
#include "platform/camera.h"
#include "platform/imagePicker.h"
#include "testRegistry.h"

#include <QStandardPaths>
#include <QTest>

Q_DECLARE_METATYPE(ImageSource)

static QCoro::Task<std::optional<QString>> answerWith(QString folder, std::optional<QString> answer, QStringList* folders)
{
    // The recorded folder lets the test check where the chooser started without showing a real
    // dialog.
    folders->append(folder);
    co_return answer;
}

// The platform's picker on a machine without a camera: both sources go to
// the installed file chooser, in the pictures folder, and give its answer.
class TestImagePicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { ImagePicker::setFileChooser({}); }

    void sourcesGoToTheFileChooser_data()
    {
        QTest::addColumn<ImageSource>("source");
        // Empty: the chooser was cancelled.
        QTest::addColumn<QString>("text");
        QTest::newRow("camera, picked") << ImageSource::camera << "/tmp/photo.png";
        QTest::newRow("gallery, picked") << ImageSource::gallery << "/tmp/photo.png";
        QTest::newRow("camera, cancelled") << ImageSource::camera << QString();
    }

    void sourcesGoToTheFileChooser()
    {
        QFETCH(ImageSource, source);
        QFETCH(QString, text);
        // An empty text stands for a cancelled chooser and becomes an empty optional, so pick's
        // result can be compared directly.
        const std::optional<QString> answer = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
        // With a camera present, the camera source need not reach the file chooser, so those rows
        // are skipped rather than checked.
        if (source == ImageSource::camera && Camera::isAvailable())
            QSKIP("this machine has a camera");
        QStringList folders;
        // folders is captured by reference; cleanup removes the chooser after the test returns, so
        // the chooser is not called after folders is gone.
        ImagePicker::setFileChooser([answer, &folders](QString folder) { return answerWith(std::move(folder), answer, &folders); });
        QCOMPARE(QCoro::waitFor(ImagePicker::instance().pick(source)), answer);
        QCOMPARE(folders, QStringList { QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) });
    }

    void withoutAChooserNothingIsPicked()
    {
        // Relies on cleanup having cleared the chooser. With none installed, pick gives an empty
        // optional.
        QCOMPARE(QCoro::waitFor(ImagePicker::instance().pick(ImageSource::gallery)), std::nullopt);
    }
};

KELVARO_TEST(TestImagePicker)
#include "tst_imagePicker.moc"

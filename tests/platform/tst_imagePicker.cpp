#include "platform/imagePicker.h"
#include "platform/shownFileDialog.h"
#include "testRegistry.h"

#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(ImageSource)

// The platform's picker on a machine without a camera: both sources open
// the file dialog; a cancelled dialog gives nothing.
class TestImagePicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sourcesOpenTheFileDialog_data()
    {
        QTest::addColumn<ImageSource>("source");
        QTest::addColumn<bool>("accept");
        QTest::newRow("camera, picked") << ImageSource::camera << true;
        QTest::newRow("gallery, picked") << ImageSource::gallery << true;
        QTest::newRow("camera, cancelled") << ImageSource::camera << false;
    }

    void sourcesOpenTheFileDialog()
    {
        QFETCH(ImageSource, source);
        QFETCH(bool, accept);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("photo.png"));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(file));
        QCoro::Task<std::optional<QString>> picked = ImagePicker::instance().pick(source);
        QFileDialog* dialog = shownFileDialog();
        QVERIFY(dialog);
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setDirectory(dir.path());
        dialog->selectFile(file);
        // QFileDialog::accept is protected; its base class's done() is not.
        static_cast<QDialog*>(dialog)->done(accept ? QDialog::Accepted : QDialog::Rejected);
        const std::optional<QString> result = QCoro::waitFor(picked);
        QCOMPARE(result, accept ? std::optional<QString>(file) : std::nullopt);
    }
};

KELVARO_TEST(TestImagePicker)
#include "tst_imagePicker.moc"

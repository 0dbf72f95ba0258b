#include "localizations/lang.h"
#include "platform/imagePicker.h"
#include "platform/shownFileDialog.h"
#include "testRegistry.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLibraryInfo>
#include <QPushButton>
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

    // Over a phone-sized window the dialog fits it, its buttons on screen;
    // its labels are Qt's own in the app's language where Qt has them.
    void dialogFitsTheWindowAndSpeaksItsLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("mn") << "mn";
        QTest::newRow("zh") << "zh";
    }

    void dialogFitsTheWindowAndSpeaksItsLanguage()
    {
        QFETCH(QString, language);
        Lang::instance().setLanguage(language);
        QWidget window;
        window.setGeometry(40, 40, 390, 844);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoro::Task<std::optional<QString>> picked = ImagePicker::instance().pick(ImageSource::gallery);
        QFileDialog* dialog = shownFileDialog();
        QVERIFY(dialog);
        QVERIFY2(window.frameGeometry().adjusted(-1, -1, 1, 1).contains(dialog->frameGeometry()),
            qPrintable(QStringLiteral("%1,%2 %3x%4 over %5,%6").arg(dialog->x()).arg(dialog->y()).arg(dialog->width()).arg(dialog->height()).arg(window.x()).arg(window.y())));
        const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
        bool cancelShown = false;
        for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (!button->isVisible())
                continue;
            QVERIFY(dialog->rect().contains(QRect(button->mapTo(dialog, QPoint()), button->size())));
            cancelShown = cancelShown || button->text() == cancel;
        }
        QVERIFY(cancelShown);
        const bool translated = QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm"));
        if (language == QLatin1String("zh") && translated)
            QVERIFY(cancel != QLatin1String("Cancel"));
        static_cast<QDialog*>(dialog)->done(QDialog::Rejected);
        QCOMPARE(QCoro::waitFor(picked), std::nullopt);
        Lang::instance().setLanguage(QStringLiteral("mn"));
    }
};

KELVARO_TEST(TestImagePicker)
#include "tst_imagePicker.moc"

#include "platform/imagePicker.h"

#include "platform/camera.h"
#include "platform/capturePage.h"

#include <QApplication>
#include <QFileDialog>
#include <QStandardPaths>
#include <qcoro/qcorosignal.h>

static ImagePicker* installedImagePicker = nullptr;

// Qt's own dialog, which the kit styles and Qt translates, laid over the
// window it opens from and no larger than it; a narrow window drops the
// side bar of places.
static void fitOver(QFileDialog& dialog, const QWidget* window)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!window)
        return;
    const QRect area = window->geometry();
    if (auto* places = dialog.findChild<QWidget*>(QStringLiteral("sidebar")); places && area.width() < 600)
        places->hide();
    dialog.resize(dialog.sizeHint().boundedTo(area.size()));
    dialog.move(area.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
}

QCoro::Task<std::optional<QString>> ImagePicker::pick(ImageSource source)
{
    // The camera where the machine lists one; otherwise, and for the
    // gallery, the file dialog.
    if (source == ImageSource::camera && Camera::isAvailable())
        co_return co_await CapturePage::take();
    auto dialog = std::make_unique<QFileDialog>(nullptr, QString(),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), QStringLiteral("*.jpg *.jpeg *.png"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    fitOver(*dialog, QApplication::activeWindow());
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->open();
    const int result = co_await qCoro(dialog.get(), &QDialog::finished);
    const QStringList files = dialog->selectedFiles();
    if (result != QDialog::Accepted || files.isEmpty())
        co_return std::nullopt;
    co_return files.first();
}

ImagePicker& ImagePicker::instance()
{
    static ImagePicker platformPicker;
    return installedImagePicker ? *installedImagePicker : platformPicker;
}

void ImagePicker::setInstance(ImagePicker* picker)
{
    installedImagePicker = picker;
}

#include "platform/imagePicker.h"

#include "platform/camera.h"
#include "platform/capturePage.h"

#include <QFileDialog>
#include <QStandardPaths>
#include <qcoro/qcorosignal.h>

static ImagePicker* installedImagePicker = nullptr;

QCoro::Task<std::optional<QString>> ImagePicker::pick(ImageSource source)
{
    // The camera where the machine lists one; otherwise, and for the
    // gallery, the file dialog.
    if (source == ImageSource::camera && Camera::isAvailable())
        co_return co_await CapturePage::take();
    auto dialog = std::make_unique<QFileDialog>(nullptr, QString(),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), QStringLiteral("*.jpg *.jpeg *.png"));
    dialog->setFileMode(QFileDialog::ExistingFile);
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

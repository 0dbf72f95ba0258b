/*
 * Gets one picture: from the camera page when the camera is asked for and a video input exists,
 * otherwise from the file chooser opened in the pictures folder. The chooser is a process-wide
 * function set from outside, and with none set nothing is picked.
 */
#include "platform/imagePicker.h"

#include "platform/camera.h"
#include "platform/capturePage.h"

#include <QStandardPaths>

static ImagePicker* installedImagePicker = nullptr;

static ImagePicker::FileChooser& fileChooser()
{
    static ImagePicker::FileChooser chooser;
    return chooser;
}

QCoro::Task<std::optional<QString>> ImagePicker::pick(ImageSource source)
{
    // The camera where the machine lists one; otherwise, and for the
    // gallery, the file chooser in the pictures folder.
    if (source == ImageSource::camera && Camera::isAvailable())
        co_return co_await CapturePage::take();
    // Copied so that a chooser replaced during this await still lives until it finishes.
    const FileChooser chooser = fileChooser();
    if (!chooser)
        co_return std::nullopt;
    co_return co_await chooser(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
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

void ImagePicker::setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

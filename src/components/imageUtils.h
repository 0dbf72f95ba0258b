#pragma once

#include "platform/imagePicker.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace Utils {

// One picture from the camera or the gallery, compressed; nothing when the
// user picks none or anything on the way fails.
QCoro::Task<std::optional<QString>> pickImage(ImageSource source);

// A small copy of a JPEG or PNG file beside it, "_out" before the suffix:
// fitted into 1920x1080 (never enlarged), upright from its metadata, no
// metadata kept, quality 5. Other files are refused with a message.
std::optional<QString> compressFile(const QString& file);

// The file's bytes in standard Base64; nothing when it cannot be read.
std::optional<QString> setFileToBase64(const QString& file);

// The body of a plain GET of an image: nothing for an absent, empty or
// non-web URL, a failed download, a status outside 2xx or a body that is no image.
QCoro::Task<std::optional<QByteArray>> downloadImage(std::optional<QString> url);

// downloadImage into folder as the file `name` (a bare file name), replacing
// it; nothing for a bad name or anything downloadImage refuses.
QCoro::Task<std::optional<QString>> saveImageFromUrl(std::optional<QString> url, QString folder, QString name);

// Downloads an image into the documents folder as the file `name` (a bare
// file name), replacing it. Nothing for an absent, empty or non-web URL, a bad name,
// a failed download or a body that is no image.
QCoro::Task<std::optional<QString>> fileFromImageUrl(std::optional<QString> url, QString name);

}

#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

enum class ImageSource { camera, gallery };

// Asks the platform for one picture from the (rear) camera or the gallery.
class ImagePicker
{
public:
    virtual ~ImagePicker() = default;
    // The picked file's path; nothing when the user picks none.
    virtual QCoro::Task<std::optional<QString>> pick(ImageSource source);

    static ImagePicker& instance();
    // Installs another picker; nullptr restores the platform's. Not owned.
    static void setInstance(ImagePicker* picker);
};

#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

enum class ImageSource { camera, gallery };

// Asks the platform for one picture from the (rear) camera or the gallery.
class ImagePicker
{
public:
    // Lets the user pick one picture file, starting in folder: the stand-in
    // for a photo library where the platform has none.
    using FileChooser = std::function<QCoro::Task<std::optional<QString>>(QString folder)>;

    virtual ~ImagePicker() = default;
    // The picked file's path; nothing when the user picks none.
    virtual QCoro::Task<std::optional<QString>> pick(ImageSource source);

    static ImagePicker& instance();
    // Installs another picker; nullptr restores the platform's. Not owned.
    static void setInstance(ImagePicker* picker);
    // The chooser of the platform's picker (the kit installs its own);
    // without one nothing is picked.
    static void setFileChooser(FileChooser chooser);
};

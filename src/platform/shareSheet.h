#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

// Shares one file with a subject and a text. On Linux: the file is saved in
// a folder the user chooses, then the subject and the text go to the
// clipboard.
class ShareSheet
{
public:
    enum class Outcome { shared, cancelled, failed };
    // Lets the user choose a folder to save a file in, starting in folder;
    // nothing when the user chooses none.
    using FolderChooser = std::function<QCoro::Task<std::optional<QString>>(QString folder)>;

    virtual ~ShareSheet() = default;
    virtual QCoro::Task<Outcome> shareFile(QString path, QString subject, QString text);

    static ShareSheet& instance();
    // Installs another share sheet; nullptr restores the platform's. Not owned.
    static void setInstance(ShareSheet* sheet);
    // The folder chooser of the platform's sheet (the kit installs its own);
    // without one nothing is saved.
    static void setFolderChooser(FolderChooser chooser);
    // The path for fileName in folder that no file has yet ("image.jpg",
    // then "image-2.jpg", ...).
    static QString freePath(const QString& folder, const QString& fileName);
};

#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

// Shares one file with a subject and a text. On Linux: a save-as dialog for
// the file, then the subject and the text go to the clipboard.
class ShareSheet
{
public:
    virtual ~ShareSheet() = default;
    // True once the file was handed over (saved); false when the user
    // cancelled or the copy failed.
    virtual QCoro::Task<bool> shareFile(QString path, QString subject, QString text);

    static ShareSheet& instance();
    // Installs another share sheet; nullptr restores the platform's. Not owned.
    static void setInstance(ShareSheet* sheet);
};

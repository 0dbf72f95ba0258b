#pragma once

#include "platform/shareSheet.h"

#include <QFile>
#include <QList>

// Records every share and answers with outcome; installs itself while it lives.
class RecordingShareSheet : public ShareSheet
{
public:
    struct Share
    {
        QString path;
        QString subject;
        QString text;
        // The file as it was when shared, and its folder's permissions.
        QByteArray bytes;
        QFile::Permissions folderPermissions;
    };

    RecordingShareSheet();
    ~RecordingShareSheet() override;

    QCoro::Task<Outcome> shareFile(QString path, QString subject, QString text) override;

    QList<Share> shares;
    Outcome outcome = Outcome::shared;
};

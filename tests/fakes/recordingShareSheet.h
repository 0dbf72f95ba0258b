#pragma once

#include "platform/shareSheet.h"

#include <QList>

// Records every share and answers with shared; installs itself while it lives.
class RecordingShareSheet : public ShareSheet
{
public:
    struct Share
    {
        QString path;
        QString subject;
        QString text;
    };

    RecordingShareSheet();
    ~RecordingShareSheet() override;

    QCoro::Task<bool> shareFile(QString path, QString subject, QString text) override;

    QList<Share> shares;
    bool shared = true;
};

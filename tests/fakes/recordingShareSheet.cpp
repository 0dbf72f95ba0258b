/*
 * Records each share, snapshotting the file's bytes and folder permissions, and answers with the
 * preset outcome.
 */
#include "fakes/recordingShareSheet.h"

#include <QFileInfo>

RecordingShareSheet::RecordingShareSheet()
{
    setInstance(this);
}

RecordingShareSheet::~RecordingShareSheet()
{
    setInstance(nullptr);
}

QCoro::Task<ShareSheet::Outcome> RecordingShareSheet::shareFile(QString path, QString subject, QString text)
{
    QFile file(path);
    // An unreadable or missing file is recorded with empty bytes.
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    shares.append(Share {path, subject, text, bytes, QFileInfo(QFileInfo(path).absolutePath()).permissions()});
    co_return outcome;
}

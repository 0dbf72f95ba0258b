#include "fakes/recordingShareSheet.h"

RecordingShareSheet::RecordingShareSheet()
{
    setInstance(this);
}

RecordingShareSheet::~RecordingShareSheet()
{
    setInstance(nullptr);
}

QCoro::Task<bool> RecordingShareSheet::shareFile(QString path, QString subject, QString text)
{
    shares.append(Share {path, subject, text});
    co_return shared;
}

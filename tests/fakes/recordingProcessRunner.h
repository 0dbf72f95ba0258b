#pragma once

#include "platform/processRunner.h"

#include <QList>
#include <QTemporaryDir>

// Records the programs the code runs instead of running them; its program
// folder is a fresh temporary folder.
class RecordingProcessRunner : public ProcessRunner
{
public:
    struct Call
    {
        bool detached = false;
        QString program;
        QStringList arguments;
    };

    RecordingProcessRunner();
    ~RecordingProcessRunner() override;

private:
    QTemporaryDir m_dir;

public:
    QList<Call> calls;
    int exitCode = 0;
    bool canStart = true;
    QString folder;

    QCoro::Task<int> run(QString program, QStringList arguments, std::chrono::milliseconds limit) override;
    bool startDetached(QString program, QStringList arguments) override;
    QString programFolder() const override { return folder; }
};

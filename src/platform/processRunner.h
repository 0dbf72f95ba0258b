#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <qcoro/qcorotask.h>

// Starts and stops other programs, and knows the program's own folder.
// Tests install a recording runner.
class ProcessRunner
{
public:
    virtual ~ProcessRunner() = default;

    // Runs a program to its end (at most `limit`); gives its exit code, or -1
    // when it could not start, crashed or overran the limit.
    virtual QCoro::Task<int> run(QString program, QStringList arguments,
        std::chrono::milliseconds limit = std::chrono::seconds(20));
    // Starts a program that outlives this one; false when it could not start.
    virtual bool startDetached(QString program, QStringList arguments);
    // The folder of the program's executable.
    virtual QString programFolder() const;

    static ProcessRunner& instance();
    // Installs another runner; nullptr restores the system's. Not owned.
    static void setInstance(ProcessRunner* runner);
};

#include "platform/processRunner.h"

#include <QCoreApplication>
#include <QProcess>
#include <qcoro/qcoroprocess.h>

static ProcessRunner* installedRunner = nullptr;

QCoro::Task<int> ProcessRunner::run(QString program, QStringList arguments, std::chrono::milliseconds limit)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!co_await qCoro(process).start(program, arguments))
        co_return -1;
    if (!co_await qCoro(process).waitForFinished(limit)) {
        process.kill();
        co_return -1;
    }
    co_return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool ProcessRunner::startDetached(QString program, QStringList arguments)
{
    return QProcess::startDetached(program, arguments);
}

QString ProcessRunner::programFolder() const
{
    return QCoreApplication::applicationDirPath();
}

ProcessRunner& ProcessRunner::instance()
{
    static ProcessRunner systemRunner;
    return installedRunner ? *installedRunner : systemRunner;
}

void ProcessRunner::setInstance(ProcessRunner* runner)
{
    installedRunner = runner;
}

#include "platform/processRunner.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <qcoro/qcorosignal.h>

static ProcessRunner* installedRunner = nullptr;

namespace {

// QProcess::stateChanged carries Qt's private tag, which QCoro's signal
// awaiter binds to a null reference; this relays the state as a plain signal.
class ProcessStateRelay : public QObject
{
    Q_OBJECT
signals:
    void changed(QProcess::ProcessState state);
};

}

QCoro::Task<int> ProcessRunner::run(QString program, QStringList arguments, std::chrono::milliseconds limit)
{
    // Waits on the state, which also ends when the program fails to start.
    QProcess process;
    ProcessStateRelay relay;
    QObject::connect(&process, &QProcess::stateChanged, &relay, &ProcessStateRelay::changed);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const QDeadlineTimer deadline(limit);
    while (process.state() != QProcess::NotRunning) {
        const std::chrono::milliseconds left(std::max<qint64>(deadline.remainingTime(), 0));
        if (left.count() == 0 || !co_await qCoro(&relay, &ProcessStateRelay::changed, left)) {
            process.kill();
            co_return -1;
        }
    }
    if (process.error() != QProcess::UnknownError || process.exitStatus() != QProcess::NormalExit)
        co_return -1;
    co_return process.exitCode();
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

#include "processRunner.moc"

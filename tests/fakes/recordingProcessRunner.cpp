/*
 * Records each run or detached start as a Call instead of launching anything; canStart decides
 * whether starts succeed.
 */
#include "fakes/recordingProcessRunner.h"

RecordingProcessRunner::RecordingProcessRunner()
    : folder(m_dir.path())
{
    setInstance(this);
}

RecordingProcessRunner::~RecordingProcessRunner()
{
    setInstance(nullptr);
}

QCoro::Task<int> RecordingProcessRunner::run(QString program, QStringList arguments, std::chrono::milliseconds)
{
    calls.append(Call { false, program, arguments });
    // When canStart is false, run yields -1 instead of exitCode.
    co_return canStart ? exitCode : -1;
}

bool RecordingProcessRunner::startDetached(QString program, QStringList arguments)
{
    calls.append(Call { true, program, arguments });
    return canStart;
}

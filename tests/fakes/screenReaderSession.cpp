/*
 * Runs a test function again inside its own Xvfb display and private session bus, and lets that
 * run drive the program from outside through Python scripts. runCurrentTest relaunches this test
 * binary under dbus-run-session with the new display, the xcb platform, accessibility forced on
 * and the session mark set, then waits and stops both processes. press and perform run a script
 * while keeping the event loop turning, so the program can answer it.
 */
#include "fakes/screenReaderSession.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

static const QString sessionMark = QStringLiteral("KELVARO_SCREEN_READER_SESSION");
// readerSeconds goes to the reader script and, plus ten seconds, bounds the wait for it; sessionMs
// bounds the whole relaunched run.
static constexpr int readerSeconds = 20;
static constexpr int sessionMs = 120000;

// Starts an X server on a free display; its number, or empty.
static QString startDisplay(QProcess& server)
{
    // With -displayfd 1, Xvfb writes the display number it chose to standard output, so the first
    // line read is that number.
    server.start(QStringLiteral("Xvfb"),
        { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x800x24"),
            QStringLiteral("-nolisten"), QStringLiteral("tcp") });
    if (!server.waitForReadyRead(10000))
        return {};
    return QString::fromLatin1(server.readLine()).trimmed();
}

bool ScreenReaderSession::inside()
{
    // The mark only counts together with the xcb platform.
    return qEnvironmentVariableIsSet(qPrintable(sessionMark)) && QGuiApplication::platformName() == QLatin1String("xcb");
}

bool ScreenReaderSession::runCurrentTest(const QObject& test)
{
    QProcess server;
    const QString display = startDisplay(server);
    if (display.isEmpty()) {
        qWarning("Xvfb did not start: run scripts/setup.sh");
        return false;
    }
    // A data row is passed as "function:tag", e.g. "open:empty", so the relaunched binary runs
    // just that row.
    QString function = QString::fromLatin1(QTest::currentTestFunction());
    if (const char* tag = QTest::currentDataTag())
        function += u':' + QString::fromUtf8(tag);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // display is a bare number, e.g. "99", giving DISPLAY ":99".
    environment.insert(QStringLiteral("DISPLAY"), u':' + display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    environment.insert(sessionMark, QStringLiteral("1"));
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral("dbus-run-session"),
        { QStringLiteral("--"), QCoreApplication::applicationFilePath(), QStringLiteral("-nocrashhandler"), QStringLiteral("-class"),
            QString::fromLatin1(test.metaObject()->className()), function });
    if (!run.waitForStarted())
        qWarning("dbus-run-session did not start: run scripts/setup.sh");
    // A run that outlives sessionMs is killed; the following wait reaps it before its status is
    // read.
    const bool finished = run.waitForFinished(sessionMs);
    if (!finished)
        run.kill();
    run.waitForFinished();
    server.terminate();
    server.waitForFinished();
    // A timeout counts as failure whatever exit code the killed run left.
    const bool passed = finished && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
    if (!passed)
        qWarning().noquote() << "the run in the session:\n" + QString::fromUtf8(run.readAll());
    return passed;
}

bool ScreenReaderSession::press(const QString& key)
{
    QProcess keyboard;
    keyboard.setProcessChannelMode(QProcess::ForwardedChannels);
    keyboard.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral(KELVARO_KEYBOARD_SCRIPT), key });
    // The program goes on with its event loop meanwhile, as it would.
    const bool ended = QTest::qWaitFor([&] { return keyboard.state() == QProcess::NotRunning; }, 10000);
    return ended && keyboard.exitStatus() == QProcess::NormalExit && keyboard.exitCode() == 0;
}

QStringList ScreenReaderSession::perform(const QString& role, const QString& name, const QString& action)
{
    // Debian's own Python, the one with pyatspi.
    QProcess reader;
    // Only standard error is forwarded; standard output is kept to find the roles line.
    reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    reader.start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral(KELVARO_SCREEN_READER_SCRIPT), QString::number(QCoreApplication::applicationPid()), role, name, action,
            QString::number(readerSeconds) });
    // The program answers the reader's questions from its own event loop.
    const bool ended = QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, (readerSeconds + 10) * 1000);
    const QString report = QString::fromUtf8(reader.readAllStandardOutput());
    // On timeout or a nonzero exit the reader is killed and an empty list returned.
    if (!ended || reader.exitCode() != 0) {
        qWarning().noquote() << "the screen reader:" << report;
        reader.kill();
        reader.waitForFinished();
        return {};
    }
    static const QString rolesMark = QStringLiteral("roles: ");
    // Takes the rest of the first line after "roles: ", split at slashes: "roles:
    // application/frame/push button" gives three roles.
    const qsizetype at = report.indexOf(rolesMark);
    return report.mid(at + rolesMark.size()).section(u'\n', 0, 0).split(u'/');
}

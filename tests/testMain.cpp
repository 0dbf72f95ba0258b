#include "testRegistry.h"
#include "fakes/testEnvironment.h"

#include <QApplication>
#include <QTest>
#include <csignal>

bool TestRegistry::add(Factory factory)
{
    factories().push_back(std::move(factory));
    return true;
}

std::vector<TestRegistry::Factory>& TestRegistry::factories()
{
    static std::vector<Factory> all;
    return all;
}

// Test functions named on the command line, when any.
static QStringList namedFunctions(int argc, char* argv[])
{
    // The options of QtTest that take a value.
    static const QStringList valued { QStringLiteral("-o"), QStringLiteral("-maxwarnings"), QStringLiteral("-eventdelay"),
        QStringLiteral("-keydelay"), QStringLiteral("-mousedelay"), QStringLiteral("-seed"), QStringLiteral("-platform") };
    QStringList names;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(u'-')) {
            i += valued.contains(arg);
            continue;
        }
        names.append(arg.section(u':', 0, 0));
    }
    return names;
}

static bool hasAnyFunction(const QObject& test, const QStringList& names)
{
    const QMetaObject* meta = test.metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        if (names.contains(QString::fromLatin1(meta->method(i).name())))
            return true;
    return false;
}

int main(int argc, char* argv[])
{
    // A peer that hangs up mid-write is an error of that write, not the end
    // of the test run.
    std::signal(SIGPIPE, SIG_IGN);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // The payment pages' web engine runs here as root, without its sandbox,
    // and draws in software: offscreen has no OpenGL.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QT_QUICK_BACKEND", "software");
    QApplication app(argc, argv);
    TestEnvironment environment;
    int failed = 0;
    for (const auto& factory : TestRegistry::factories()) {
        std::unique_ptr<QObject> test = factory();
        if (const QStringList names = namedFunctions(argc, argv); !names.isEmpty() && !hasAnyFunction(*test, names))
            continue;
        environment.reset();
        failed += QTest::qExec(test.get(), argc, argv) != 0;
        test.reset();
        // Work the test left posted (coroutine resumes of closed pages,
        // deferred deletes) runs as the program's own loop would run it.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return failed;
}

#include "testRegistry.h"
#include "components/kitAccessibility.h"
#include "components/kitStyle.h"
#include "fakes/shownScreens.h"
#include "fakes/testEnvironment.h"
#include "localizations/lang.h"

#include <QApplication>
#include <qcoro/qcorotask.h>
#include <QTest>
#include <csignal>
#include <vector>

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

// The class named by "-class Name" (CTest runs one class an entry), taken out
// of the arguments QtTest reads; empty when none is named.
static QString takeClass(std::vector<char*>& args)
{
    for (size_t i = 1; i + 1 < args.size(); ++i) {
        if (qstrcmp(args[i], "-class") != 0)
            continue;
        const QString name = QString::fromLocal8Bit(args[i + 1]);
        args.erase(args.begin() + i, args.begin() + i + 2);
        return name;
    }
    return {};
}

// A test class's functions include those of the base classes it shares.
static bool hasAnyFunction(const QObject& test, const QStringList& names)
{
    const QMetaObject* meta = test.metaObject();
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i)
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
    std::vector<char*> args(argv, argv + argc);
    const QString onlyClass = takeClass(args);
    const int count = int(args.size());
    TestEnvironment environment;
    ShownScreens::install();
    // The kit's readers and look, as the program has them from its start.
    KitAccessibility::install();
    KitStyle::install();
    Lang::instance().setTables(*QCoro::waitFor(initializeI18n()));
    int failed = 0;
    bool found = false;
    for (const auto& factory : TestRegistry::factories()) {
        std::unique_ptr<QObject> test = factory();
        if (!onlyClass.isEmpty() && onlyClass != QLatin1String(test->metaObject()->className()))
            continue;
        found = true;
        if (const QStringList names = namedFunctions(count, args.data()); !names.isEmpty() && !hasAnyFunction(*test, names))
            continue;
        environment.reset();
        failed += QTest::qExec(test.get(), count, args.data()) != 0;
        test.reset();
        // Work the test left posted (coroutine resumes of closed pages,
        // deferred deletes) runs as the program's own loop would run it.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (const QString& stray : ShownScreens::takeStrays()) {
        qCritical("%s", qPrintable(stray));
        ++failed;
    }
    if (!onlyClass.isEmpty() && !found) {
        qCritical("no test class %s here", qPrintable(onlyClass));
        return 1;
    }
    return failed;
}

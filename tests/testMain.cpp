#include "testRegistry.h"
#include "fakes/testEnvironment.h"

#include <QApplication>
#include <QTest>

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

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    TestEnvironment environment;
    int failed = 0;
    for (const auto& factory : TestRegistry::factories()) {
        std::unique_ptr<QObject> test = factory();
        environment.reset();
        failed += QTest::qExec(test.get(), argc, argv) != 0;
    }
    return failed;
}

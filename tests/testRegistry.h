#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

// Test classes of one binary register here; the shared main runs them all.
class TestRegistry
{
public:
    using Factory = std::function<std::unique_ptr<QObject>()>;
    static bool add(Factory factory);
    static std::vector<Factory>& factories();
};

#define KELVARO_TEST(Class) \
    static const bool registered##Class = TestRegistry::add([] { return std::unique_ptr<QObject>(new Class); });

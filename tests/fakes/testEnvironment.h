#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

// A clean program state for each test class: a private preference store,
// the build settings with the test CA trusted, the desktop platform,
// nobody signed in.
class TestEnvironment
{
public:
    TestEnvironment();
    void reset();
    static QString caFile();
    // Where the backend, hubs, update host, tax lookup and local service
    // point until a test starts its fake.
    static const QString unreachableHost;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

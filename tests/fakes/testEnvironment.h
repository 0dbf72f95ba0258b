#pragma once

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

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

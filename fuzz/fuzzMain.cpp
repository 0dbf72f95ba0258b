#include "core/preferences.h"

#include <QCoreApplication>
#include <QTemporaryDir>

// One application and one private preference store for the whole run.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    static QTemporaryDir dir;
    Preferences::setPath(dir.filePath(QStringLiteral("preferences.ini")));
    return 0;
}

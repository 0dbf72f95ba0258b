/*
 * Makes the per-update temporary folders and later removes stale ones. create stores the new
 * folder's absolute path in runningFolder. isLeftover checks a candidate's name, type, that path
 * and its age. removeLeftovers deletes each matching folder in the temporary folder that passes
 * those checks.
 */
#include "core/updateFolders.h"

#include "platform/clock.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

static const QString folderPrefix = QStringLiteral("kelvaro-update-");

QString& UpdateFolders::runningFolder()
{
    static QString path;
    return path;
}

std::unique_ptr<QTemporaryDir> UpdateFolders::create()
{
    auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + u'/' + folderPrefix + QStringLiteral("XXXXXX"));
    // The path is recorded only for a valid folder; after a failed create, runningFolder keeps
    // whatever it held before.
    folder->setAutoRemove(false);
    if (folder->isValid())
        runningFolder() = QFileInfo(folder->path()).absoluteFilePath();
    return folder;
}

bool UpdateFolders::isLeftover(const QString& path)
{
    // QTemporaryDir puts six letters or digits in place of XXXXXX.
    static const QRegularExpression name(QRegularExpression::anchoredPattern(folderPrefix + QStringLiteral("[A-Za-z0-9]{6}")));
    const QFileInfo info(path);
    // A folder qualifies once lastModified plus keepFor is not after now: modified at 10:00 with
    // keepFor at 60 minutes, it can go from 11:00 on.
    return name.match(info.fileName()).hasMatch() && info.isDir() && !info.isSymLink()
        && info.absoluteFilePath() != runningFolder()
        && info.lastModified().addSecs(std::chrono::seconds(keepFor).count()) <= Clock::instance().now();
}

void UpdateFolders::removeLeftovers()
{
    const QDir temp(QDir::tempPath());
    // The wildcard only narrows the listing; isLeftover checks the exact name again. Hidden is
    // included so folders with the hidden attribute are listed too.
    const QStringList candidates = temp.entryList({ folderPrefix + u'*' }, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : candidates) {
        const QString path = temp.absoluteFilePath(name);
        if (isLeftover(path))
            QDir(path).removeRecursively();
    }
}

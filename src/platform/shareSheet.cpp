/*
 * Shares a file by copying it into a folder the user chooses, starting in the pictures folder,
 * under a name that does not clash, then puts the subject and text on the clipboard. The chooser
 * is a process-wide function set from outside, and without one every share fails.
 */
#include "platform/shareSheet.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

static ShareSheet* installedShareSheet = nullptr;

static ShareSheet::FolderChooser& folderChooser()
{
    static ShareSheet::FolderChooser chooser;
    return chooser;
}

ShareSheet& ShareSheet::instance()
{
    static ShareSheet platform;
    return installedShareSheet ? *installedShareSheet : platform;
}

void ShareSheet::setInstance(ShareSheet* sheet)
{
    installedShareSheet = sheet;
}

void ShareSheet::setFolderChooser(FolderChooser chooser)
{
    folderChooser() = std::move(chooser);
}

QString ShareSheet::freePath(const QString& folder, const QString& fileName)
{
    const QDir dir(folder);
    const QFileInfo name(fileName);
    QString path = dir.filePath(fileName);
    // If report.jpg exists, the name becomes report-2.jpg, then report-3.jpg, counting until a
    // name is free.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1-%2.%3").arg(name.completeBaseName()).arg(n).arg(name.suffix()));
    return path;
}

QCoro::Task<ShareSheet::Outcome> ShareSheet::shareFile(QString path, QString subject, QString text)
{
    // Copied so that the chooser stays alive while it is awaited, even if it is replaced.
    const FolderChooser chooser = folderChooser();
    if (!chooser)
        co_return Outcome::failed;
    const std::optional<QString> folder = co_await chooser(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    if (!folder)
        co_return Outcome::cancelled;
    // Copying to a free name means an existing file is never in the way.
    if (!QFile::copy(path, freePath(*folder, QFileInfo(path).fileName())))
        co_return Outcome::failed;
    QApplication::clipboard()->setText(subject + u'\n' + text);
    co_return Outcome::shared;
}

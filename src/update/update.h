#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QTemporaryDir;

// The Windows self-update: stops the local service, downloads the signed
// package with a progress dialog and hands over to the update scripts.
class Update
{
public:
    using Progress = std::function<void(int percent)>;

    // The version being installed.
    static inline QString version;
    // Longest pause between two received chunks of the download.
    static inline std::chrono::milliseconds downloadTimeout { 30000 };

    static QString appName();
    static QString url();
    static QString signatureUrl();
    // The program's own folder, where the package is saved.
    static QString currentPath();

    // Only digits and dots may reach a URL, a file name or a command line.
    static bool isValidVersion(const QString& text);
    // floor(received / total * 100); 0 while the total is unknown.
    static int percent(qint64 received, qint64 total);

    static QCoro::Task<void> update(QString offeredVersion);
    // True when the scripts took over; the dialog then stays open.
    static QCoro::Task<bool> showUpdateDialog();
    // True when the whole package arrived, its signature verified and it was saved.
    static QCoro::Task<bool> downloadUpdate(Progress progress);
    static QCoro::Task<bool> checkAndRequestStoragePermission();
    static bool startBatch();
    static QString getBatchPath();
    static QString getVbsPath();
    static QString getCommandPath(const QString& name);

private:
    // The body of a complete 200 reply; empty on any failure.
    static QCoro::Task<std::optional<QByteArray>> fetch(QUrl address, Progress progress);
    static QTemporaryDir& commandFolder();
};

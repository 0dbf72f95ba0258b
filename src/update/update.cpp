/*
 * Updates the desktop program in place. update() accepts only a digits-and-dots version, stops the
 * local service and shows the update dialog. The dialog phase downloads the zip and its signature
 * over HTTPS, verifies the zip against the build's public key and saves it as update.zip in the
 * program folder. It then copies the update scripts from the resources into a temporary folder and
 * starts them detached through cscript. Any failure along that path shows the same error dialog.
 * The static version set by update() feeds appName() and so the download and script arguments.
 */
#include "update/update.h"

#include "components/dialogs.h"
#include "components/navigator.h"
#include "core/buildSettings.h"
#include "core/localService.h"
#include "core/myHttpOverrides.h"
#include "core/packageSignature.h"
#include "core/updateFolders.h"
#include "platform/processRunner.h"
#include "update/updateDialog.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <qcoro/qcoronetworkreply.h>

QString Update::appName()
{
    // Uses the version stored by update(): version 1.2.3 gives "app-1.2.3".
    return QStringLiteral("app-") + version;
}

// The update host as a bare host name: a configured scheme or trailing
// slash is dropped, the package always comes over HTTPS.
static QString updateHostName()
{
    QString host = BuildSettings::instance().updateHost.trimmed();
    host.remove(QRegularExpression(QStringLiteral("^[a-zA-Z][a-zA-Z0-9+.-]*://")));
    while (host.endsWith(u'/'))
        host.chop(1);
    return host;
}

QString Update::url()
{
    // The package is named after appName(), under a fixed folder on the update host.
    return QStringLiteral("https://") + updateHostName() + QStringLiteral("/kelvaro/") + appName() + QStringLiteral(".zip");
}

QString Update::signatureUrl()
{
    return url() + QStringLiteral(".sig");
}

QString Update::currentPath()
{
    return ProcessRunner::instance().programFolder();
}

bool Update::isValidVersion(const QString& text)
{
    // The version becomes part of the download name, so only digits separated by single dots pass.
    // "1.2.3" is accepted; "1..2", ".1" and "1.2-beta" are refused.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+(\\.[0-9]+)*")));
    return pattern.match(text).hasMatch();
}

int Update::percent(qint64 received, qint64 total)
{
    // 50 of 200 bytes gives 25. An unknown total, such as -1, gives 0, and more received than the
    // total is capped at 100.
    if (total <= 0 || received <= 0)
        return 0;
    return int(std::min<qint64>(received, total) * 100 / total);
}

static QCoro::Task<void> showUpdateFailure()
{
    co_await showInfoDialog(QStringLiteral("Алдаа гарлаа"), QStringLiteral("Уучлаарай шинэчлэлт хийхэд алдаа гарлаа"));
}

QCoro::Task<void> Update::update(QString offeredVersion)
{
    // A refused version stops before the local service is touched.
    if (!isValidVersion(offeredVersion)) {
        qWarning() << "refused update version";
        co_await showUpdateFailure();
        co_return;
    }
    version = offeredVersion;
    co_await LocalService::stop();
    // Awaited into a local: with the await in the condition, GCC 12's
    // optimised build resumed a stale handle when the dialog's task ended.
    const bool handedOver = co_await showUpdateDialog();
    if (!handedOver)
        co_await showUpdateFailure();
}

QCoro::Task<bool> Update::showUpdateDialog()
{
    // The dialog can go away during the download; the QPointer lets the progress callback and
    // finish() skip it then.
    QPointer<UpdateDialog> dialog = new UpdateDialog;
    if (Navigator* navigator = Utils::navigatorKey())
        navigator->showDialog(dialog, false);
    else
        dialog->show();
    const Progress progress = [dialog](int value) {
        if (dialog)
            dialog->setProgress(value);
    };
    const bool downloaded = co_await downloadUpdate(progress);
    // Success leaves the dialog up while the scripts take over. Only failure finishes it.
    if (downloaded && startBatch())
        co_return true;
    if (dialog)
        dialog->finish();
    co_return false;
}

QCoro::Task<bool> Update::checkAndRequestStoragePermission()
{
    // Desktops give file access without asking; the save itself reports a
    // folder that cannot be written.
    co_return true;
}

QCoro::Task<std::optional<QByteArray>> Update::fetch(QUrl address, Progress progress)
{
    // Created once and shared by every fetch for the rest of the run.
    static QNetworkAccessManager* manager = new QNetworkAccessManager;
    QNetworkRequest request(address);
    request.setSslConfiguration(MyHttpOverrides::sslConfiguration());
    // Redirects are not followed: a redirect reply is not 200, so it fails below.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(int(downloadTimeout.count()));
    // The reply is owned here and deleted when the coroutine ends.
    std::unique_ptr<QNetworkReply> reply(manager->get(request));
    if (progress)
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
            [progress](qint64 received, qint64 total) { progress(percent(received, total)); });
    // No timeout of its own; the transfer timeout set on the request ends a stalled download.
    co_await qCoro(reply.get()).waitForFinished(std::chrono::milliseconds(-1));

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // A network error, any status but 200, or a body whose size differs from a given
    // Content-Length all count as failure.
    if (reply->error() != QNetworkReply::NoError || status != 200 || (length.isValid() && length.toLongLong() != body.size())) {
        qWarning().noquote() << "update download failed:" << status << reply->errorString();
        co_return std::nullopt;
    }
    co_return body;
}

QCoro::Task<bool> Update::downloadUpdate(Progress progress)
{
    if (progress)
        progress(0);
    if (!co_await checkAndRequestStoragePermission())
        co_return false;
    const std::optional<QByteArray> package = co_await fetch(QUrl(url()), progress);
    if (!package)
        co_return false;
    // The signature is fetched without progress, so the bar stays where the package left it.
    const Progress silent;
    const std::optional<QByteArray> signature = co_await fetch(QUrl(signatureUrl()), silent);
    // The package is written only after its signature checks out, so an unsigned download never
    // reaches the program folder.
    if (!signature || !PackageSignature::verify(*package, *signature, BuildSettings::instance().updatePublicKey)) {
        qWarning() << "the update package is not signed with the update key";
        co_return false;
    }
    QSaveFile file(currentPath() + QStringLiteral("/update.zip"));
    // QSaveFile writes to a temporary file and replaces update.zip only on commit, so a failed
    // write leaves any earlier file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(*package) != package->size() || !file.commit()) {
        qWarning().noquote() << "the update package could not be saved:" << file.errorString();
        co_return false;
    }
    co_return true;
}

QTemporaryDir& Update::commandFolder()
{
    // The scripts run after the program has ended, so the folder stays.
    static QTemporaryDir* folder = UpdateFolders::create().release();
    return *folder;
}

QString Update::getCommandPath(const QString& name)
{
    QTemporaryDir& folder = commandFolder();
    if (!folder.isValid())
        return QString();
    const QString path = folder.path() + u'/' + name;
    // QFile::copy does not overwrite, so a copy left from an earlier run is removed first.
    QFile::remove(path);
    if (!QFile::copy(QStringLiteral(":/assets/commands/") + name, path)
        || !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner))
        return QString();
    return path;
}

QString Update::getBatchPath()
{
    return getCommandPath(QStringLiteral("update.bat"));
}

QString Update::getVbsPath()
{
    return getCommandPath(QStringLiteral("runcmd.vbs"));
}

bool Update::startBatch()
{
    const QString batch = getBatchPath();
    const QString vbs = getVbsPath();
    if (batch.isEmpty() || vbs.isEmpty()) {
        qWarning() << "the update scripts could not be copied";
        return false;
    }
    // cscript receives the VBScript, then the batch file, the program folder and the app name,
    // each path in native separators.
    const QStringList arguments { QDir::toNativeSeparators(vbs), QDir::toNativeSeparators(batch),
        QDir::toNativeSeparators(currentPath()), appName() };
    // Started detached, so the scripts keep running after this program exits.
    if (!ProcessRunner::instance().startDetached(QStringLiteral("cscript"), arguments)) {
        qWarning() << "the update scripts could not be started";
        return false;
    }
    return true;
}

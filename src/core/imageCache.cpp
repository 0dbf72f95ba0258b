/*
 * Caches network images on disk. get checks the index for a stored file, then joins a download
 * already under way, then starts one. download fetches the URL, checks and writes the bytes on a
 * worker thread, indexes the file and settles every caller waiting on that URL with the same
 * result. m_connection names the open SQLite connection. setFolder drops it, so the next openIndex
 * opens the index of the new folder.
 */
#include "core/imageCache.h"

#include "core/httpClient.h"
#include "core/myHttpOverrides.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorosignal.h>

// Empty means the default: the writable cache location plus "/images".
static QString chosenFolder;

namespace {

struct StoredImage
{
    // Whether the bytes decode as an image; this holds even when writing the file fails, so the
    // bytes can still be returned unindexed.
    bool image = false;
    // The file the bytes were written to in the folder; empty when none.
    QString file;
};

// Whether bytes decode as an image, and if so their file in folder (none
// without a folder); run off the interface thread, the disk's wait with it.
StoredImage storeImage(const QString& folder, const QString& url, const QByteArray& bytes)
{
    StoredImage stored;
    stored.image = !QImage::fromData(bytes).isNull();
    if (!stored.image || folder.isEmpty())
        return stored;
    // The file is named by the SHA-256 hex of the URL, so a URL always maps to the same file and
    // fetching it again replaces that file.
    const QString name = QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex());
    QSaveFile file(QDir(folder).filePath(name));
    // QSaveFile writes to a temporary file and commit moves it into place, so a failed write
    // leaves no partial image and file stays empty.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        stored.file = name;
    return stored;
}

}

ImageCache& ImageCache::instance()
{
    // Never destroyed: callers still waiting for a download when the
    // program ends keep their waits.
    static ImageCache* cache = new ImageCache;
    return *cache;
}

void ImageCache::setFolder(const QString& folder)
{
    chosenFolder = folder;
    ImageCache& cache = instance();
    // Removing the connection makes the next openIndex create one in the newly chosen folder.
    if (!cache.m_connection.isEmpty()) {
        QSqlDatabase::database(cache.m_connection).close();
        QSqlDatabase::removeDatabase(cache.m_connection);
        cache.m_connection.clear();
    }
}

QString ImageCache::folder()
{
    return chosenFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images") : chosenFolder;
}

bool ImageCache::openIndex()
{
    if (!m_connection.isEmpty())
        return true;
    if (!QDir().mkpath(folder()))
        return false;
    // The connection name includes the folder, so indexes of different folders never share a
    // connection.
    const QString name = QStringLiteral("imageCache-") + folder();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(QDir(folder()).filePath(QStringLiteral("index.sqlite")));
    QSqlQuery create(db);
    // A lost entry is fetched again: commits need not wait for the disk.
    if (!db.open() || !create.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !create.exec(QStringLiteral("PRAGMA synchronous=NORMAL"))
        || !create.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS images (url TEXT PRIMARY KEY, file TEXT NOT NULL)"))) {
        qWarning() << "image cache index:" << db.lastError().text();
        // The handle is released before removeDatabase; Qt warns about removing a connection still
        // in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        return false;
    }
    m_connection = name;
    return true;
}

std::optional<QByteArray> ImageCache::cached(const QString& url)
{
    if (!openIndex())
        return std::nullopt;
    QSqlQuery find(QSqlDatabase::database(m_connection));
    find.prepare(QStringLiteral("SELECT file FROM images WHERE url = ?"));
    find.addBindValue(url);
    // With no row, or a failed query, there is nothing cached and get goes on to the network.
    if (!find.exec() || !find.next())
        return std::nullopt;
    QFile file(QDir(folder()).filePath(find.value(0).toString()));
    // An indexed file that is gone or unreadable counts as not cached, so the image is fetched
    // again.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void ImageCache::keep(const QString& url, const QString& file)
{
    QSqlQuery insert(QSqlDatabase::database(m_connection));
    insert.prepare(QStringLiteral("INSERT OR REPLACE INTO images (url, file) VALUES (?, ?)"));
    insert.addBindValue(url);
    insert.addBindValue(file);
    insert.exec();
}

QCoro::Task<std::optional<QByteArray>> ImageCache::download(QString url)
{
    // Registered before the first await, so a concurrent get for the same URL waits here instead
    // of sending a second request.
    m_inFlight.insert(url, {});
    const HttpReply reply = co_await MyHttpOverrides::plainClient().send("GET", QUrl(url));
    const bool success = reply.failure == HttpReply::none && reply.status >= 200 && reply.status < 300;
    StoredImage stored;
    if (success) {
        // Without an index, the worker only checks that the bytes decode and writes nothing.
        const QString into = openIndex() ? folder() : QString();
        stored = co_await QtConcurrent::run(storeImage, into, url, reply.body);
    }
    // The entry is removed before settling, so a later get for this URL reads the index or starts
    // a fresh download.
    const QList<Waiter> waiters = m_inFlight.take(url);
    std::optional<QByteArray> bytes;
    if (stored.image) {
        // The file is indexed only when it was written and the index can be opened; otherwise the
        // bytes are returned but not kept.
        if (!stored.file.isEmpty() && openIndex())
            keep(url, stored.file);
        bytes = reply.body;
    }
    for (const Waiter& waiter : waiters)
        waiter->settle(bytes);
    co_return bytes;
}

QCoro::Task<std::optional<QByteArray>> ImageCache::get(QString url)
{
    const QUrl source(url);
    // Only valid http and https URLs are fetched; anything else returns nothing without touching
    // the disk.
    if (!source.isValid() || (source.scheme() != u"https" && source.scheme() != u"http"))
        co_return std::nullopt;
    if (std::optional<QByteArray> bytes = cached(url))
        co_return bytes;
    if (const auto shared = m_inFlight.find(url); shared != m_inFlight.end()) {
        auto waiter = std::make_shared<Pending<std::optional<QByteArray>>>();
        shared->append(waiter);
        // The caller joins the download under way and gets the value it settles with.
        co_return co_await Pending<std::optional<QByteArray>>::wait(std::move(waiter));
    }
    co_return co_await download(url);
}

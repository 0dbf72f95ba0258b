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
#include <qcoro/qcorosignal.h>

static QString chosenFolder;

ImageCache& ImageCache::instance()
{
    static ImageCache cache;
    return cache;
}

void ImageCache::setFolder(const QString& folder)
{
    chosenFolder = folder;
    ImageCache& cache = instance();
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
    const QString name = QStringLiteral("imageCache-") + folder();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(QDir(folder()).filePath(QStringLiteral("index.sqlite")));
    QSqlQuery create(db);
    if (!db.open() || !create.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS images (url TEXT PRIMARY KEY, file TEXT NOT NULL)"))) {
        qWarning() << "image cache index:" << db.lastError().text();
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
    if (!find.exec() || !find.next())
        return std::nullopt;
    QFile file(QDir(folder()).filePath(find.value(0).toString()));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void ImageCache::keep(const QString& url, const QByteArray& bytes)
{
    if (!openIndex())
        return;
    const QString name = QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex());
    QSaveFile file(QDir(folder()).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return;
    QSqlQuery insert(QSqlDatabase::database(m_connection));
    insert.prepare(QStringLiteral("INSERT OR REPLACE INTO images (url, file) VALUES (?, ?)"));
    insert.addBindValue(url);
    insert.addBindValue(name);
    insert.exec();
}

QCoro::Task<std::optional<QByteArray>> ImageCache::download(QString url)
{
    auto* flight = new ImageFlight(this);
    m_inFlight.insert(url, flight);
    const HttpReply reply = co_await MyHttpOverrides::plainClient().send("GET", QUrl(url));
    m_inFlight.remove(url);
    const bool success = reply.failure == HttpReply::none && reply.status >= 200 && reply.status < 300;
    std::optional<QByteArray> bytes;
    if (success && !QImage::fromData(reply.body).isNull()) {
        keep(url, reply.body);
        bytes = reply.body;
    }
    Q_EMIT flight->ended();
    // Queued behind the waiters' resumptions, which it would otherwise drop.
    QMetaObject::invokeMethod(flight, [flight] { delete flight; }, Qt::QueuedConnection);
    co_return bytes;
}

QCoro::Task<std::optional<QByteArray>> ImageCache::get(QString url)
{
    const QUrl source(url);
    if (!source.isValid() || (source.scheme() != u"https" && source.scheme() != u"http"))
        co_return std::nullopt;
    if (std::optional<QByteArray> bytes = cached(url))
        co_return bytes;
    if (ImageFlight* flight = m_inFlight.value(url)) {
        co_await qCoro(flight, &ImageFlight::ended);
        co_return cached(url);
    }
    co_return co_await download(url);
}

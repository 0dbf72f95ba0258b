#pragma once

#include "platform/latch.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// Network images kept on disk: the bodies as files in one folder, the index
// of URL to file in SQLite. Fetched through the plain client, so the build's
// extra CA is trusted; only 2xx bodies that decode as images are kept, and
// one request per URL is in flight at a time.
class ImageCache : public QObject
{
    Q_OBJECT
public:
    static ImageCache& instance();
    // The folder of the files and the index; tests choose their own.
    static void setFolder(const QString& folder);
    static QString folder();

    // The image's bytes, from disk or the network; nothing on failure.
    QCoro::Task<std::optional<QByteArray>> get(QString url);
    // The cached bytes alone, without a request.
    std::optional<QByteArray> cached(const QString& url);

private:
    ImageCache() = default;
    bool openIndex();
    QCoro::Task<std::optional<QByteArray>> download(QString url);
    // Indexes the file that holds url's image.
    void keep(const QString& url, const QString& file);

    QString m_connection;
    using Waiter = std::shared_ptr<Pending<std::optional<QByteArray>>>;
    // The callers waiting for each download under way.
    QHash<QString, QList<Waiter>> m_inFlight;
};

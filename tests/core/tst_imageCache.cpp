/*
 * Tests the image cache against a fake backend served over TLS, with a fresh temporary folder set
 * as the cache folder before each test. Each test stubs GET images/a.png and calls cache.get
 * through QCoro::waitFor. It then checks the bytes returned, how many requests the fake counted
 * and how many rows the SQLite index file in that folder holds. The folder is set before the
 * backend starts, and cleanup drops the backend before clearing the folder, so no test sees
 * another's files.
 */
#include "core/imageCache.h"
#include "fakes/fakeBackend.h"
#include "testRegistry.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// Encodes a 4x4 red image as PNG in memory. Tests compare cached results with a fresh call, so
// they count on two calls giving equal bytes.
static QByteArray pngBytes()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The content type is image/png whatever the body is, so the "200 html" row shows that the cache
// judges the body and not the header.
static FakeResponse picture(int status = 200, const QByteArray& body = pngBytes())
{
    FakeResponse response;
    response.status = status;
    response.body = body;
    response.contentType = "image/png";
    return response;
}

class TestImageCache : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakeBackend> api;

    // Built from the fake's base URL, so it changes with each backend; indexSurvivesARestart
    // captures it before dropping the backend.
    QString url() const { return api->baseUrl() + QStringLiteral("images/a.png"); }

    // Opens the cache's index under its own connection name so the cache's own connection is
    // untouched, and counts rows in images. It gives -1 when the file cannot be opened or the
    // count returns no row.
    int indexRows() const
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        db.setDatabaseName(QDir(dir->path()).filePath(QStringLiteral("index.sqlite")));
        int rows = -1;
        if (db.open()) {
            QSqlQuery count(QStringLiteral("SELECT COUNT(*) FROM images"), db);
            rows = count.next() ? count.value(0).toInt() : -1;
            db.close();
        }
        // The handle must be released before removeDatabase, or Qt reports the connection as still
        // in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("peek"));
        return rows;
    }

private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        ImageCache::setFolder(dir->path());
        api = std::make_unique<FakeBackend>();
        // The test stops here if the fake cannot listen.
        QVERIFY(api->listenTls());
    }

    void cleanup()
    {
        api.reset();
        ImageCache::setFolder(QString());
    }

    // Only 2xx with a whole PNG is kept: 204 has no body, the cut row keeps only the first 20
    // bytes, and status 0 makes the fake close the connection instead of answering.
    void keepsOnlyGoodPictures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("kept");
        QTest::newRow("200 picture") << 200 << pngBytes() << true;
        QTest::newRow("203 picture") << 203 << pngBytes() << true;
        QTest::newRow("204") << 204 << QByteArray() << false;
        QTest::newRow("404 picture") << 404 << pngBytes() << false;
        QTest::newRow("500 picture") << 500 << pngBytes() << false;
        QTest::newRow("200 html") << 200 << QByteArray("<html>gone</html>") << false;
        QTest::newRow("200 cut png") << 200 << pngBytes().left(20) << false;
        QTest::newRow("connection cut") << 0 << QByteArray() << false;
    }

    // A good picture is fetched once and then served from disk; anything
    // else gives nothing and is asked for again next time.
    void keepsOnlyGoodPictures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, kept);
        api->replace("GET", QStringLiteral("images/a.png"), status ? picture(status, body) : FakeResponse::closed());
        ImageCache& cache = ImageCache::instance();
        const std::optional<QByteArray> first = QCoro::waitFor(cache.get(url()));
        QCOMPARE(first.has_value(), kept);
        if (kept)
            QCOMPARE(*first, body);
        // The second call must equal the first: the same bytes when kept, no value otherwise.
        const std::optional<QByteArray> second = QCoro::waitFor(cache.get(url()));
        QCOMPARE(second, first);
        // Qt sends a request again once when the connection is cut.
        const int asked = api->count(QStringLiteral("images/a.png"));
        // A kept picture is asked for once, because the second call is served from disk. A failure
        // is not stored, so each call asks again, and at least two requests are expected rather
        // than exactly two.
        QVERIFY2(kept ? asked == 1 : asked >= 2, qPrintable(QString::number(asked)));
        QCOMPARE(cache.cached(url()).has_value(), kept);
        // The index holds one row for a kept picture and none for a failure.
        QCOMPARE(indexRows(), kept ? 1 : 0);
    }

    // None of these is an http or https address, and each must give no value.
    void onlyWebAddressesAreFetched_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << "";
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("relative") << "images/a.png";
    }

    void onlyWebAddressesAreFetched()
    {
        QFETCH(QString, address);
        QCOMPARE(QCoro::waitFor(ImageCache::instance().get(address)), std::nullopt);
        // No request reached the fake, so refusal happens before any network call.
        QCOMPARE(api->requests().size(), 0);
    }

    // Callers asking for the same picture together share one request.
    void oneRequestPerAddressInFlight()
    {
        api->replace("GET", QStringLiteral("images/a.png"), picture());
        ImageCache& cache = ImageCache::instance();
        // Three calls are made before any result is waited for, and the third is waited on first;
        // the single counted request shows they shared one fetch.
        QCoro::Task<std::optional<QByteArray>> first = cache.get(url());
        QCoro::Task<std::optional<QByteArray>> second = cache.get(url());
        QCoro::Task<std::optional<QByteArray>> third = cache.get(url());
        QCOMPARE(QCoro::waitFor(third), pngBytes());
        QCOMPARE(QCoro::waitFor(first), pngBytes());
        QCOMPARE(QCoro::waitFor(second), pngBytes());
        QCOMPARE(api->count(QStringLiteral("images/a.png")), 1);
    }

    // The index outlives the program: a fresh start finds the file on disk.
    void indexSurvivesARestart()
    {
        api->replace("GET", QStringLiteral("images/a.png"), picture());
        const QString address = url();
        QVERIFY(QCoro::waitFor(ImageCache::instance().get(address)));
        // Setting the same folder again stands for a fresh start, and dropping the backend leaves
        // disk as the only source for the next get.
        ImageCache::setFolder(dir->path());
        api.reset();
        QCOMPARE(QCoro::waitFor(ImageCache::instance().get(address)), pngBytes());
    }
};

KELVARO_TEST(TestImageCache)
#include "tst_imageCache.moc"

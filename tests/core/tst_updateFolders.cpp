/*
 * Checks UpdateFolders::removeLeftovers on folders that UpdateFolders::create makes under a
 * temporary root set as TMPDIR. An earlier folder holding update.bat is removed when FixedClock
 * puts the time 61 minutes or a day ahead, but stays at five minutes. A second, empty folder stays
 * in every row. So do a folder with another name, a folder and a file whose names only look like
 * the program's pattern, and a link to a folder.
 */
#include "core/updateFolders.h"
#include "fakes/fixedClock.h"
#include "testRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

// A QVERIFY in a void function only returns from that function when it fails.
static void writeFile(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep");
}

class TestUpdateFolders : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> root;
    // Keeps TMPDIR as it was, or nullopt when it was unset, so cleanup can restore it or unset it.
    std::optional<QByteArray> savedTmpDir;

    QString inRoot(const char* name) const { return root->filePath(QString::fromLatin1(name)); }

private Q_SLOTS:
    // The temporary folder is a fresh one of the test's own.
    void init()
    {
        root = std::make_unique<QTemporaryDir>();
        QVERIFY(root->isValid());
        savedTmpDir = qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt;
        // create makes its folders under TMPDIR, so they land in root.
        qputenv("TMPDIR", root->path().toUtf8());
    }

    void cleanup()
    {
        // TMPDIR is put back before the root is deleted.
        if (savedTmpDir)
            qputenv("TMPDIR", *savedTmpDir);
        else
            qunsetenv("TMPDIR");
        root.reset();
    }

    void removesOnlyOldFoldersOfEarlierUpdates_data()
    {
        QTest::addColumn<int>("minutesLater");
        QTest::addColumn<bool>("removed");
        // The age at which a folder counts as left over lies between 5 and 61 minutes.
        QTest::newRow("next day") << 24 * 60 << true;
        QTest::newRow("an hour later") << 61 << true;
        QTest::newRow("scripts may still run") << 5 << false;
    }

    void removesOnlyOldFoldersOfEarlierUpdates()
    {
        QFETCH(int, minutesLater);
        QFETCH(bool, removed);
        const std::unique_ptr<QTemporaryDir> earlier = UpdateFolders::create();
        QVERIFY(earlier->isValid());
        // The created folder's parent is root, which shows that TMPDIR was used.
        QCOMPARE(QFileInfo(earlier->path()).absolutePath(), QFileInfo(root->path()).absoluteFilePath());
        writeFile(earlier->filePath(QStringLiteral("update.bat")));
        const std::unique_ptr<QTemporaryDir> running = UpdateFolders::create();
        QVERIFY(running->isValid());

        // Not the program's: another name, a plain file and a link to a
        // folder with the program's name pattern.
        QVERIFY(QDir().mkpath(inRoot("other-app-Ab12Cd")));
        QVERIFY(QDir().mkpath(inRoot("kelvaro-update-notes-2024")));
        writeFile(inRoot("kelvaro-update-F1le00"));
        QVERIFY(QDir().mkpath(inRoot("precious")));
        writeFile(inRoot("precious/data.txt"));
        // A link named like the program's folders, whose target must survive.
        QVERIFY(QFile::link(inRoot("precious"), inRoot("kelvaro-update-L1nk00")));

        // Sets the clock minutesLater ahead of now for removeLeftovers.
        FixedClock clock(QDateTime::currentDateTime().addSecs(minutesLater * 60));
        UpdateFolders::removeLeftovers();

        // Only the earlier folder depends on the row.
        QCOMPARE(QFileInfo::exists(earlier->path()), !removed);
        QVERIFY(QFileInfo(running->path()).isDir());
        QVERIFY(QFileInfo(inRoot("other-app-Ab12Cd")).isDir());
        QVERIFY(QFileInfo(inRoot("kelvaro-update-notes-2024")).isDir());
        QVERIFY(QFileInfo(inRoot("kelvaro-update-F1le00")).isFile());
        QVERIFY(QFileInfo(inRoot("kelvaro-update-L1nk00")).isSymLink());
        // The link's target keeps its file, so the link was not followed.
        QVERIFY(QFileInfo(inRoot("precious/data.txt")).isFile());
    }
};

KELVARO_TEST(TestUpdateFolders)
#include "tst_updateFolders.moc"

/*
 * Tests shareFile against a replaced folder chooser inside a temporary directory. Each row fills
 * the out folder with names already taken, writes a small source file and sets the clipboard to a
 * known text. After sharing, it checks the outcome, that the chooser was asked once, how many
 * files the folder holds, the copied bytes and whether the clipboard changed. A scope guard
 * removes the chooser even when a check fails early.
 */
#include "platform/shareSheet.h"
#include "testRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

// The Linux share sheet: the file saved in the folder the chooser gives,
// under a name no file has, then subject and text to the clipboard.
class TestShareSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void share_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("outcome");
        QTest::newRow("saved") << "out" << QStringList() << "image.jpg" << int(ShareSheet::Outcome::shared);
        // With image.jpg and image-2.jpg taken, the copy is saved as image-3.jpg: the suffix
        // counts up past each existing name.
        QTest::newRow("name taken") << "out" << QStringList { "image.jpg", "image-2.jpg" } << "image-3.jpg" << int(ShareSheet::Outcome::shared);
        // An empty chosen name makes the chooser return nothing, which ends as cancelled with no
        // file saved and the clipboard untouched.
        QTest::newRow("cancelled") << "" << QStringList() << "" << int(ShareSheet::Outcome::cancelled);
        // "missing" names a folder that is never created, so the save fails and the clipboard
        // keeps its old text.
        QTest::newRow("folder gone") << "missing" << QStringList() << "" << int(ShareSheet::Outcome::failed);
    }

    void share()
    {
        QFETCH(QString, chosen);
        QFETCH(QStringList, before);
        QFETCH(QString, saved);
        QTemporaryDir dir;
        const QDir out(dir.filePath(QStringLiteral("out")));
        QVERIFY(out.mkpath(QStringLiteral(".")));
        for (const QString& name : before) {
            // Opening for writing creates an empty file, which is enough to take the name; the
            // QFile closes it when each loop pass ends.
            QFile taken(out.filePath(name));
            QVERIFY(taken.open(QIODevice::WriteOnly));
        }
        const QString source = dir.filePath(QStringLiteral("image.jpg"));
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("picture");
        file.close();
        QStringList asked;
        ShareSheet::setFolderChooser([&](QString start) -> QCoro::Task<std::optional<QString>> {
            asked << start;
            // chosen is relative; dir.filePath turns it into a path inside the temporary
            // directory.
            co_return chosen.isEmpty() ? std::nullopt : std::optional(dir.filePath(chosen));
        });
        const auto unset = qScopeGuard([] { ShareSheet::setFolderChooser(nullptr); });
        QApplication::clipboard()->setText(QStringLiteral("before"));
        const ShareSheet::Outcome outcome =
            QCoro::waitFor(ShareSheet::instance().shareFile(source, QStringLiteral("Kelvaro restaurant"), QStringLiteral("Бэлэг")));
        QTEST(int(outcome), "outcome");
        QCOMPARE(asked.size(), 1);
        // The folder gains exactly one file on success and none otherwise, so a failed or
        // cancelled share leaves no partial copy.
        QCOMPARE(out.entryList(QDir::Files).size(), before.size() + (saved.isEmpty() ? 0 : 1));
        if (!saved.isEmpty()) {
            QFile copy(out.filePath(saved));
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QCOMPARE(copy.readAll(), QByteArray("picture"));
        }
        // On success the clipboard holds the subject and the text joined by a newline.
        QCOMPARE(QApplication::clipboard()->text(), saved.isEmpty() ? QStringLiteral("before") : QStringLiteral("Kelvaro restaurant\nБэлэг"));
    }
};

KELVARO_TEST(TestShareSheet)
#include "tst_shareSheet.moc"

#include "platform/shareSheet.h"
#include "platform/shownFileDialog.h"
#include "testRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

// The Linux share sheet: save-as for the file, subject and text to the clipboard.
class TestShareSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void share_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("saved") << true;
        QTest::newRow("cancelled") << false;
    }

    void share()
    {
        QFETCH(bool, accept);
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("image.jpg"));
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("picture");
        file.close();
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QCoro::Task<bool> shared = ShareSheet::instance().shareFile(source, QStringLiteral("Kelvaro restaurant"), QStringLiteral("Бэлэг"));
        QFileDialog* dialog = shownFileDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        const QString target = dir.filePath(QStringLiteral("saved.jpg"));
        if (accept) {
            dialog->selectFile(target);
            QMetaObject::invokeMethod(dialog, "accept");
        } else {
            dialog->reject();
        }
        QCOMPARE(QCoro::waitFor(shared), accept);
        QCOMPARE(QFile::exists(target), accept);
        QCOMPARE(QApplication::clipboard()->text(), accept ? QStringLiteral("Kelvaro restaurant\nБэлэг") : QStringLiteral("before"));
    }
};

KELVARO_TEST(TestShareSheet)
#include "tst_shareSheet.moc"

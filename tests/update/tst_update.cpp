/*
 * Tests the app's update flow: comparing dotted versions, picking this platform's entry from the
 * version list, the check that asks the user, downloading and verifying a signed package, handing
 * over to the Windows scripts, and the progress dialog. Before each test function, init builds a
 * fake update host, a fake TLS backend for the version endpoint, a process runner that records
 * programs instead of starting them, and a shown navigator the dialogs open on. cleanup tears
 * these down and resets the static state the update code keeps (Update::version, the app version
 * and version list, the token, the confirmUpdate hook, the platform), so every test starts from
 * the same values. runUpdate drives Update::update to its end, clicking away any failure note so
 * the coroutine can finish.
 */
#include "fakes/shownScreens.h"
#include "core/appValues.h"
#include "core/buildSettings.h"
#include "core/utils.h"
#include "fakes/fakeUpdateHost.h"
#include "fakes/recordingProcessRunner.h"
#include "platform/platform.h"
#include "testRegistry.h"
#include "update/appVersion.h"
#include "update/update.h"
#include "update/updateDialog.h"
#include "components/button.h"
#include "components/myAlertDialog.h"
#include "components/navigator.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <qcoro/qcorotask.h>

// Registering the enum as a metatype is what lets it be a QTest data column read back with QFETCH.
Q_DECLARE_METATYPE(FakeUpdateHost::Package)

// Enough bytes to arrive in several chunks.
static QByteArray updatePackage()
{
    // Letters cycle through 'a' to 'w' (i = 25 gives 'a' + 2, 'c'), so the bytes are the same on
    // every run and the saved file can be compared with what was published.
    QByteArray bytes;
    for (int i = 0; i < 200000; ++i)
        bytes.append(char('a' + i % 23));
    return bytes;
}

static QByteArray readFile(const QString& path)
{
    // A file that cannot be opened reads as empty, so comparing two missing files passes; the test
    // below also checks that the batch copy is not empty.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class TestUpdate : public QObject
{
    Q_OBJECT

    FakeUpdateHost* host = nullptr;
    // host and api are parented to the test object but deleted by hand in cleanup, so each test
    // function gets fresh ones.
    FakeBackend* api = nullptr;
    std::unique_ptr<RecordingProcessRunner> runner;
    // The app shows the update dialog on its navigator.
    ShownWindow<Navigator> navigator;

    UpdateDialog* openUpdateDialog() const
    {
        // The first visible UpdateDialog below the navigator, or null; a hidden or finished dialog
        // counts as none.
        for (UpdateDialog* dialog : navigator->findChildren<UpdateDialog*>())
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }

    // Runs the update to its end; the note of a failed one is closed with
    // its button, as the user closes it.
    void runUpdate(const QString& offered)
    {
        QCoro::Task<void> updating = Update::update(offered);
        const auto note = [this] { return navigator->findChild<MyAlertDialog*>(); };
        // Waits until the update either finishes or shows its failure note; a failing QVERIFY here
        // returns only from this helper, and the calling test goes on already marked failed.
        QVERIFY(QTest::qWaitFor([&] { return updating.isReady() || note(); }));
        if (MyAlertDialog* shown = note()) {
            // The note's first Button is taken as its close button.
            auto* close = shown->findChild<Button*>();
            QVERIFY(close);
            QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
        }
        // The note is gone now, so waiting on the task lets the update run to its end.
        QCoro::waitFor(std::move(updating));
    }

    // The update saves the download in the runner's folder, which is also the folder handed to the
    // scripts.
    QString savedPackage() const { return runner->folder + QStringLiteral("/update.zip"); }

    // Only the scripts are started detached; taskkill runs and is waited for.
    QList<RecordingProcessRunner::Call> detachedCalls() const
    {
        QList<RecordingProcessRunner::Call> found;
        for (const auto& call : runner->calls)
            if (call.detached)
                found.append(call);
        return found;
    }

private Q_SLOTS:
    void init()
    {
        host = new FakeUpdateHost(this);
        QVERIFY(host->start());
        api = new FakeBackend(this);
        QVERIFY(api->listenTls());
        // Points the version check at the fake backend.
        BuildSettings::instance().apiHost = api->host();
        runner = std::make_unique<RecordingProcessRunner>();
        // All version rows below compare against 2.3.11.
        Utils::appVersion = QStringLiteral("2.3.11");
        navigator = std::make_unique<Navigator>();
        navigator->resize(390, 844);
        // The navigator gets a page of its own before any dialog opens on it.
        navigator->push(new QWidget);
        navigator->show();
    }

    void cleanup()
    {
        // The navigator goes first and the deferred deletes are flushed, so widgets scheduled for
        // deletion are gone before the runner and fakes are deleted.
        navigator.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        runner.reset();
        delete host;
        delete api;
        Update::version.clear();
        // Puts the build's own version back for the next test.
        Utils::appVersion = BuildSettings::instance().appVersion;
        Utils::appVersions.clear();
        Utils::token.clear();
        AppVersion::confirmUpdate = nullptr;
        Platform::set(PlatformKind::linux);
    }

    void comparesDottedVersions_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<bool>("newer");
        QTest::newRow("next patch") << "2.3.11" << "2.3.12" << true;
        QTest::newRow("same") << "2.3.11" << "2.3.11" << false;
        QTest::newRow("older patch") << "2.3.11" << "2.3.9" << false;
        // A version with a different number of parts is not newer here, though 2.4 would outrank
        // 2.3.11 part by part.
        QTest::newRow("fewer parts") << "2.3.11" << "2.4" << false;
        QTest::newRow("next major") << "2.3.11" << "3.0.0" << true;
        // Parts compare from the left: 2 equals 2, then 3 is below 4, so the 11 against 0 never
        // counts.
        QTest::newRow("smaller first, greater later") << "2.4.0" << "2.3.11" << false;
        QTest::newRow("not a number") << "2.3.11" << "2.3.x" << false;
        QTest::newRow("empty part") << "2.3.11" << "2..12" << false;
    }

    void comparesDottedVersions()
    {
        QFETCH(QString, current);
        QFETCH(QString, offered);
        QFETCH(bool, newer);
        QCOMPARE(AppVersion::isUpdateVersion(current, offered), newer);
    }

    void offersTheEntryOfThisPlatform_data()
    {
        QTest::addColumn<PlatformKind>("platform");
        QTest::addColumn<QByteArray>("entries");
        QTest::addColumn<QString>("offered");
        const QByteArray android12 = R"([{"platform":"android","version":"2.3.12","trackViewUrl":"https://store/app"}])";
        // Android and iOS are offered only a newer version; the same or an older one gives no
        // entry.
        QTest::newRow("android, newer") << PlatformKind::android << android12 << "2.3.12";
        QTest::newRow("android, same") << PlatformKind::android << QByteArray(R"([{"platform":"android","version":"2.3.11"}])") << "";
        QTest::newRow("android, older") << PlatformKind::android << QByteArray(R"([{"platform":"android","version":"2.3.9"}])") << "";
        QTest::newRow("android, fewer parts") << PlatformKind::android << QByteArray(R"([{"platform":"android","version":"2.4"}])") << "";
        // The platform name matches without regard to case.
        QTest::newRow("ios, upper case") << PlatformKind::ios << QByteArray(R"([{"platform":"IOS","version":"2.4.0"}])") << "2.4.0";
        // Windows is offered any version that differs from the running one, older included, but
        // not the same one.
        QTest::newRow("windows, older") << PlatformKind::windows << QByteArray(R"([{"platform":"windows","version":"2.3.9"}])") << "2.3.9";
        QTest::newRow("windows, same") << PlatformKind::windows << QByteArray(R"([{"platform":"windows","version":"2.3.11"}])") << "";
        // The Windows entry is found though it is second and capitalised.
        QTest::newRow("windows among others")
            << PlatformKind::windows << QByteArray(R"([{"platform":"Android","version":"2.3.12"},{"platform":"Windows","version":"2.3.10"}])")
            << "2.3.10";
        // Linux is offered nothing, whatever the list holds.
        QTest::newRow("linux") << PlatformKind::linux << QByteArray(R"([{"platform":"windows","version":"3.0.0"}])") << "";
    }

    void offersTheEntryOfThisPlatform()
    {
        QFETCH(PlatformKind, platform);
        QFETCH(QByteArray, entries);
        QFETCH(QString, offered);
        Platform::set(platform);
        // The parsed list is wrapped as a successful reply and converted the way the checker
        // converts it.
        const MyResult reply = MyResult::success(JsonText::parse(entries));
        const std::optional<QList<AppVersion>> list = reply.dataToAppVersions();
        QVERIFY(list);
        const std::optional<AppVersion> entry = AppVersion::offered(*list);
        QCOMPARE(entry ? entry->version : QString(), offered);
    }

    void checkAsksOnlyWhenAnUpdateIsOffered_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("asked");
        QTest::newRow("newer") << QByteArray(R"({"status":true,"data":[{"platform":"android","version":"2.3.12"}]})") << 1 << true;
        QTest::newRow("same") << QByteArray(R"({"status":true,"data":[{"platform":"android","version":"2.3.11"}]})") << 1 << false;
        // A null data list stores no entries and asks nothing; a refused reply does the same.
        QTest::newRow("no entries") << QByteArray(R"({"status":true,"data":null})") << 0 << false;
        QTest::newRow("refused") << QByteArray(R"({"status":false,"message":"x"})") << 0 << false;
    }

    void checkAsksOnlyWhenAnUpdateIsOffered()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, entries);
        QFETCH(bool, asked);
        Platform::set(PlatformKind::android);
        FakeResponse response;
        response.body = reply;
        api->replace("GET", "version", response);
        int questions = 0;
        // The hook stands in for the question to the user; answering no means nothing may be
        // installed, checked by the empty runner below.
        AppVersion::confirmUpdate = [&questions]() -> QCoro::Task<bool> {
            ++questions;
            co_return false;
        };
        QCoro::waitFor(AppVersion::checkForUpdate());
        QCOMPARE(api->count(QStringLiteral("version")), 1);
        // The version request carries no query string.
        QCOMPARE(api->requests().first().query, QString());
        QCOMPARE(questions, asked ? 1 : 0);
        QCOMPARE(Utils::appVersions.size(), entries);
        QVERIFY(runner->calls.isEmpty());
    }

    void yesOnWindowsRunsTheSelfUpdate()
    {
        Platform::set(PlatformKind::windows);
        api->replace("GET", "version", FakeResponse::envelope(Json::parse(R"([{"platform":"windows","version":"2.4.0"}])")));
        host->publish(QStringLiteral("2.4.0"), updatePackage());
        // Answering yes on Windows must record the offered version and start the scripts once.
        AppVersion::confirmUpdate = []() -> QCoro::Task<bool> { co_return true; };
        QCoro::waitFor(AppVersion::checkForUpdate());
        QCOMPARE(Update::version, QStringLiteral("2.4.0"));
        QCOMPARE(detachedCalls().size(), 1);
        QCOMPARE(detachedCalls().first().program, QStringLiteral("cscript"));
    }

    void signedPackageHandsOverToTheScripts()
    {
        // A token is set so the test can check it never reaches the update host.
        Utils::token = QStringLiteral("member-token");
        const QByteArray package = updatePackage();
        host->publish(QStringLiteral("2.4.0"), package);
        runUpdate(QStringLiteral("2.4.0"));

        // taskkill runs first and is waited for; only then are the scripts started detached.
        QCOMPARE(runner->calls.size(), 2);
        QCOMPARE(runner->calls[0].program, QStringLiteral("taskkill"));
        QCOMPARE(runner->calls[0].arguments, QStringList({ "/F", "/IM", "Kelvaro.Local.exe" }));
        QVERIFY(!runner->calls[0].detached);

        const RecordingProcessRunner::Call scripts = runner->calls[1];
        QVERIFY(scripts.detached);
        QCOMPARE(scripts.program, QStringLiteral("cscript"));
        // cscript gets the VBScript, the batch file, the folder holding update.zip, and the
        // package name built from the version.
        QCOMPARE(scripts.arguments.size(), 4);
        const QFileInfo vbs(QDir::fromNativeSeparators(scripts.arguments[0]));
        const QFileInfo batch(QDir::fromNativeSeparators(scripts.arguments[1]));
        QCOMPARE(vbs.fileName(), QStringLiteral("runcmd.vbs"));
        QCOMPARE(batch.fileName(), QStringLiteral("update.bat"));
        QCOMPARE(scripts.arguments[2], QDir::toNativeSeparators(runner->folder));
        QCOMPARE(scripts.arguments[3], QStringLiteral("app-2.4.0"));

        // The scripts sit in a private folder of their own, copied byte for byte.
        QCOMPARE(vbs.absolutePath(), batch.absolutePath());
        // The scripts must not sit in the bare temp folder, and their folder must grant no read or
        // write to group or others.
        QVERIFY(QDir(vbs.absolutePath()) != QDir(QDir::tempPath()));
        const QFile::Permissions folder = QFileInfo(vbs.absolutePath()).permissions();
        QVERIFY(!(folder & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)));
        QCOMPARE(readFile(batch.filePath()), readFile(QStringLiteral(":/assets/commands/update.bat")));
        QCOMPARE(readFile(vbs.filePath()), readFile(QStringLiteral(":/assets/commands/runcmd.vbs")));
        QVERIFY(!readFile(batch.filePath()).isEmpty());

        QCOMPARE(readFile(savedPackage()), package);
        UpdateDialog* dialog = openUpdateDialog();
        QVERIFY(dialog);
        // After the handover the dialog stays open at full progress.
        QCOMPARE(dialog->progress(), 100);

        const QList<FakeRequest> seen = host->requests();
        QCOMPARE(seen.size(), 2);
        // The package is fetched before its signature, both under the kelvaro path.
        QCOMPARE(seen[0].path, QStringLiteral("kelvaro/app-2.4.0.zip"));
        QCOMPARE(seen[1].path, QStringLiteral("kelvaro/app-2.4.0.zip.sig"));
        for (const FakeRequest& request : seen) {
            // Neither request carries the member's Authorization or lang header.
            QVERIFY(!request.hasHeader("Authorization"));
            QVERIFY(!request.hasHeader("lang"));
        }
    }

    void unverifiedPackagesStartNothing_data()
    {
        QTest::addColumn<FakeUpdateHost::Package>("kind");
        QTest::addColumn<bool>("published");
        QTest::addColumn<bool>("withKey");
        // Rows cover a changed package, a missing signature, a build without a public key, and
        // nothing published at all.
        QTest::newRow("tampered") << FakeUpdateHost::Package::tampered << true << true;
        QTest::newRow("no signature") << FakeUpdateHost::Package::unsigned_ << true << true;
        QTest::newRow("no update key") << FakeUpdateHost::Package::signedPackage << true << false;
        QTest::newRow("no package") << FakeUpdateHost::Package::signedPackage << false << true;
    }

    void unverifiedPackagesStartNothing()
    {
        QFETCH(FakeUpdateHost::Package, kind);
        QFETCH(bool, published);
        QFETCH(bool, withKey);
        if (published)
            host->publish(QStringLiteral("2.4.0"), updatePackage(), kind);
        if (!withKey)
            BuildSettings::instance().updatePublicKey.clear();
        runUpdate(QStringLiteral("2.4.0"));

        // taskkill still runs, so it comes before verification; nothing is started detached, saved
        // or shown.
        QCOMPARE(runner->calls.size(), 1);
        QCOMPARE(runner->calls[0].program, QStringLiteral("taskkill"));
        QVERIFY(detachedCalls().isEmpty());
        QVERIFY(!QFile::exists(savedPackage()));
        QVERIFY(!openUpdateDialog());
    }

    void scriptsThatCannotStartCloseTheDialog()
    {
        host->publish(QStringLiteral("2.4.0"), updatePackage());
        // The detached start fails but is still recorded once, and the dialog must then be closed.
        runner->canStart = false;
        runUpdate(QStringLiteral("2.4.0"));
        QCOMPARE(detachedCalls().size(), 1);
        QVERIFY(!openUpdateDialog());
    }

    void onlyDottedDigitsAreInstalled_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("valid");
        QTest::newRow("dotted") << "2.4.0" << true;
        QTest::newRow("one part") << "10" << true;
        // Path parts, quotes, line breaks, empty parts, a prefix and an empty string are all
        // refused.
        QTest::newRow("path") << "2.4.0/../../evil" << false;
        QTest::newRow("command") << "2.4.0\" & calc & \"" << false;
        QTest::newRow("line break") << "2.4.0\n" << false;
        QTest::newRow("empty part") << "2..4" << false;
        QTest::newRow("prefix") << "v2.4" << false;
        QTest::newRow("empty") << "" << false;
    }

    void onlyDottedDigitsAreInstalled()
    {
        QFETCH(QString, version);
        QFETCH(bool, valid);
        QCOMPARE(Update::isValidVersion(version), valid);
        // Valid rows stop here; refused ones must start no process, send no request and leave
        // Update::version empty.
        if (valid)
            return;
        runUpdate(version);
        QVERIFY(runner->calls.isEmpty());
        QVERIFY(host->requests().isEmpty());
        QVERIFY(Update::version.isEmpty());
    }

    void packageAddress_data()
    {
        QTest::addColumn<QString>("setting");
        // Both settings give the same address: a scheme is added when missing and a trailing slash
        // is not doubled.
        QTest::newRow("bare host") << "update.example";
        QTest::newRow("with scheme and slash") << "https://update.example/";
    }

    void packageAddress()
    {
        QFETCH(QString, setting);
        BuildSettings::instance().updateHost = setting;
        Update::version = QStringLiteral("2.4.0");
        QCOMPARE(Update::url(), QStringLiteral("https://update.example/kelvaro/app-2.4.0.zip"));
        QCOMPARE(Update::signatureUrl(), QStringLiteral("https://update.example/kelvaro/app-2.4.0.zip.sig"));
    }

    void progressInPercent_data()
    {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("percent");
        QTest::newRow("half") << qint64(50) << qint64(100) << 50;
        // Percentages round down: 1 of 3 is 33, and 999 of 1000 is 99, so 100 shows only when all
        // has arrived.
        QTest::newRow("floor") << qint64(1) << qint64(3) << 33;
        QTest::newRow("almost") << qint64(999) << qint64(1000) << 99;
        QTest::newRow("done") << qint64(1000) << qint64(1000) << 100;
        // An unknown total of -1, or a zero total, gives 0.
        QTest::newRow("unknown total") << qint64(5000) << qint64(-1) << 0;
        QTest::newRow("zero total") << qint64(0) << qint64(0) << 0;
    }

    void progressInPercent()
    {
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        QFETCH(int, percent);
        QCOMPARE(Update::percent(received, total), percent);
    }

    void progressCells_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("filled");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("1") << 1 << 1;
        // The bar has 40 cells and partial cells round up: 3 percent is 1.2 cells, so 2; 1 percent
        // is 0.4, so 1.
        QTest::newRow("3") << 3 << 2;
        QTest::newRow("50") << 50 << 20;
        QTest::newRow("100") << 100 << 40;
    }

    void progressCells()
    {
        QFETCH(int, percent);
        QFETCH(int, filled);
        QCOMPARE(UpdateDialog::filledCells(percent), filled);
    }

    void progressDialogCannotBeClosedByTheUser()
    {
        auto* dialog = new UpdateDialog;
        dialog->show();
        // close() is refused and the dialog stays visible.
        QVERIFY(!dialog->close());
        QVERIFY(dialog->isVisible());
        ShownScreens::checkAtEnd(dialog);
        QPointer<UpdateDialog> watched = dialog;
        // finish lets the dialog go; QTRY_VERIFY spins the event loop until its deferred delete
        // clears the QPointer.
        dialog->finish();
        QTRY_VERIFY(!watched);
    }
};

// Registers the class at static initialisation, so the shared main creates and runs it.
KELVARO_TEST(TestUpdate)
#include "tst_update.moc"

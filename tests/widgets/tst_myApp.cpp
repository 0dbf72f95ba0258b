/*
 * Tests MyApp's startup choices against the Preferences store: the locale and first-run flag it
 * reads, how onChangeLanguage picks Utils::language, and the fallback when the store cannot be
 * read. It also covers which platforms install a foreground push handler and which page the "/"
 * route returns. store writes or removes one key before each case. init and cleanup remember and
 * restore the store path, since unreadableStore points Preferences at a temporary file. The push
 * test resets PushService::onForegroundMessage and the platform afterwards so later tests start
 * clean.
 */
#include "core/preferences.h"
#include "core/utils.h"
#include "fakes/recordingLocalNotifier.h"
#include "myApp.h"
#include "platform/platform.h"
#include "platform/pushService.h"
#include "testRegistry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <sys/fsuid.h>
#include <unistd.h>

// Root may read any file: while this lives, files are opened with the
// rights of an unprivileged user.
struct UnprivilegedFileAccess
{
    // While running as root, setfsuid changes only the id used for file permission checks, so a
    // write-only file really fails to open; for other users nothing changes.
    UnprivilegedFileAccess()
    {
        if (geteuid() == 0)
            setfsuid(65534);
    }
    // Restores root's file-system id when the scope ends; the effective id check leaves non-root
    // runs untouched.
    ~UnprivilegedFileAccess()
    {
        if (geteuid() == 0)
            setfsuid(0);
    }
};

class TestMyApp : public QObject
{
    Q_OBJECT

    static void store(const char* key, const std::optional<QString>& value)
    {
        // An empty optional removes the key, so a case can model a store that never held it,
        // unlike one holding an empty string.
        if (value)
            Preferences::instance().setText(QString::fromLatin1(key), *value);
        else
            Preferences::instance().remove(QString::fromLatin1(key));
    }

    QString usualStore;

private Q_SLOTS:
    void init() { usualStore = Preferences::path(); }
    void cleanup()
    {
        // Resets the path only when a test moved it.
        if (Preferences::path() != usualStore)
            Preferences::setPath(usualStore);
    }

    void storedChoices_data()
    {
        QTest::addColumn<std::optional<QString>>("language");
        QTest::addColumn<std::optional<QString>>("isFirst");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("first");
        // An empty store yields mn and first run true; an unknown language and a non-boolean flag
        // read back as mn and false.
        QTest::newRow("empty store") << std::optional<QString>() << std::optional<QString>() << "mn" << true;
        QTest::newRow("english, seen") << std::optional<QString>("en") << std::optional<QString>("false") << "en" << false;
        QTest::newRow("unreadable values") << std::optional<QString>("xx") << std::optional<QString>("maybe") << "mn" << false;
    }

    void storedChoices()
    {
        QFETCH(std::optional<QString>, language);
        QFETCH(std::optional<QString>, isFirst);
        store("language", language);
        store("isFirst", isFirst);
        QTEST(MyApp::fetchLocale(), "code");
        QTEST(MyApp::checkIsFirst(), "first");
    }

    void languageChange_data()
    {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("code");
        // The rows give the order of preference: a stored code with a translation table wins, then
        // the given code, then mn; "fr" is stored but has no table, so it is passed over.
        QTest::newRow("stored code wins") << std::optional<QString>("ko") << "ja" << "ko";
        QTest::newRow("given code when none stored") << std::optional<QString>() << "ja" << "ja";
        QTest::newRow("mn when neither") << std::optional<QString>() << "" << "mn";
        QTest::newRow("stored code without a table") << std::optional<QString>("fr") << "ja" << "ja";
        QTest::newRow("nothing usable") << std::optional<QString>("fr") << "" << "mn";
    }

    void languageChange()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(QString, given);
        store("language", stored);
        MyApp::onChangeLanguage(given);
        QTEST(Utils::language, "code");
    }

    // Each store holds "language" en and "isFirst" true, but cannot be read.
    void unreadableStore_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a folder") << "folder";
        QTest::newRow("no read permission") << "write-only";
        QTest::newRow("broken INI text") << "broken";
    }

    void unreadableStore()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.ini"));
        // Gives the owner full rights on the folder and others only search, so an unprivileged
        // file-system id can reach the file by path and the file's own mode decides whether it
        // reads.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther);
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The broken variant lacks the closing bracket of the section header, so the file
            // exists and is readable by mode but is not valid INI.
            file.write(kind == QLatin1String("broken") ? "[General\nlanguage=en\nisFirst=true\n" : "[General]\nlanguage=en\nisFirst=true\n");
            file.close();
            if (kind == QLatin1String("write-only"))
                QVERIFY(file.setPermissions(QFile::WriteOwner));
        }
        Preferences::setPath(path);
        {
            // Readability is checked only under the unprivileged id; the calls below run with the
            // usual rights and must still give the defaults.
            UnprivilegedFileAccess unprivileged;
            QVERIFY(!Preferences::instance().isReadable());
        }
        QCOMPARE(MyApp::fetchLocale(), QStringLiteral("mn"));
        QCOMPARE(MyApp::checkIsFirst(), false);
        MyApp::onChangeLanguage(QStringLiteral("ja"));
        QCOMPARE(Utils::language, QStringLiteral("ja"));
    }

    void pushMessagesPopUpOnAndroidOnly_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<QString>("isPop");
        QTest::addColumn<int>("shown");
        // shown is the expected number of notifications from the handler; -1 marks that no handler
        // is installed at all.
        QTest::newRow("android, pop-up") << int(PlatformKind::android) << "true" << 1;
        // isPop is compared case-sensitively, so "True" does not pop up.
        QTest::newRow("android, True is not true") << int(PlatformKind::android) << "True" << 0;
        QTest::newRow("ios presents by itself") << int(PlatformKind::ios) << "true" << 0;
        QTest::newRow("desktop listens to nothing") << int(PlatformKind::linux) << "true" << -1;
    }

    void pushMessagesPopUpOnAndroidOnly()
    {
        QFETCH(int, platform);
        QFETCH(QString, isPop);
        QFETCH(int, shown);
        Platform::set(PlatformKind(platform));
        PushService::onForegroundMessage = nullptr;
        RecordingLocalNotifier notifier;
        // Constructing MyApp is what installs the foreground handler; the handler is cleared first
        // so one left by an earlier test cannot pass for it.
        MyApp root(TranslationTables {});
        const QByteArray message = JsonText::dump(
            Json { { "id", "1" }, { "title", "Захиалга" }, { "body", "Бэлэн боллоо" }, { "isPop", JsonText::toStd(isPop) } });
        QCOMPARE(bool(PushService::onForegroundMessage), shown >= 0);
        if (PushService::onForegroundMessage)
            PushService::onForegroundMessage(message);
        QCOMPARE(notifier.shown.size(), std::max(shown, 0));
        if (shown > 0)
            QCOMPARE(notifier.shown.first().title, QStringLiteral("Захиалга"));

        // The background handler shows one more notification in exactly the cases where the
        // foreground one did, so the count reaches 2 there and stays 0 elsewhere.
        QCoro::waitFor(MyApp::firebaseMessagingBackgroundHandler(message));
        QCOMPARE(notifier.shown.size(), shown > 0 ? 2 : 0);
        PushService::onForegroundMessage = nullptr;
        Platform::set(PlatformKind::linux);
    }

    void firstRouteFollowsTheFlag()
    {
        // Utils::isFirst decides what "/" returns: onboarding on first run, the shell otherwise;
        // "/main" gives the shell here. The test owns the returned widgets and frees them through
        // unique_ptr.
        Utils::isFirst = true;
        std::unique_ptr<QWidget> first(MyApp::route(QStringLiteral("/")));
        QCOMPARE(first->objectName(), QStringLiteral("OnBoardWidget"));
        Utils::isFirst = false;
        std::unique_ptr<QWidget> shell(MyApp::route(QStringLiteral("/")));
        QCOMPARE(shell->objectName(), QStringLiteral("MyStatefulWidget"));
        std::unique_ptr<QWidget> main(MyApp::route(QStringLiteral("/main")));
        QCOMPARE(main->objectName(), QStringLiteral("MyStatefulWidget"));
    }
};

KELVARO_TEST(TestMyApp)
#include "tst_myApp.moc"

/*
 * Pushes each account page onto the fixture's navigator, once per language row, and checks every
 * page after it has settled. visit saves a picture named after the page and the language, then
 * gathers accessibility-tree faults and screen-check reports into faults instead of failing at
 * once, so one row reports everything it found together. The language tables load once in
 * initTestCase, while init and cleanup build and drop a fresh AccountFixture for every row. Pages
 * are mostly stacked on one another, and a few are popped before the next one is pushed.
 */
#include "components/accessibleTree.h"
#include "components/kitGallery.h"
#include "fakes/screenCheck.h"
#include "settings/aboutUsWidget.h"
#include "settings/profile.h"
#include "settings/profilePasswordModal.h"
#include "testRegistry.h"
#include "widgets/accountFixture.h"
#include "widgets/login/login.h"
#include "widgets/settings.h"
#include "widgets/start/onBoardWidget.h"
#include "widgets/start/termAndConditionWidget.h"

#include <QApplication>
#include <QDir>

// Every account page in each language: its accessibility tree is whole, it
// passes the screen check, and a picture of it lands in the build folder's
// renders/.
class TestAccountPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<AccountFixture> f;
    // Cleared at the start of each row and filled by every visit in it; the row fails once at its
    // end, with all faults joined by newlines.
    QStringList faults;

    // Waits for the navigator to stop moving, so the picture and the checks see the finished page
    // rather than an animation. The file name joins the page name with Utils::language, so rows in
    // different languages never overwrite each other's pictures.
    void visit(const QString& name)
    {
        KitWindow::awaitStill(f->navigator());
        const QString language = Utils::language;
        // The renders folder sits one level above the binary's folder; mkpath creates it when it
        // is missing and does nothing when it already exists.
        const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/../renders"));
        folder.mkpath(QStringLiteral("."));
        // Only a failed save stops the helper at once; tree and screen faults are collected below
        // instead.
        QVERIFY(f->navigator()->grab().save(folder.filePath(QStringLiteral("%1-%2.png").arg(name, language))));
        for (const QString& fault : treeFaults(f->navigator()))
            faults << QStringLiteral("%1 (%2): %3").arg(name, language, fault);
        // The screen check gets the whole top-level window, not only the navigator, and writes
        // into the same folder; an empty report means no fault.
        if (const QString report = ScreenCheck::run(f->navigator()->window(), folder, name); !report.isEmpty())
            faults << report;
    }

    void pushAndVisit(QWidget* page, const QString& name)
    {
        // The push's task is not awaited; visit waits for the navigator to be still instead.
        QCoro::Task<Navigator::Result> shown = f->navigator()->push(page);
        Q_UNUSED(shown);
        visit(name);
    }

private Q_SLOTS:
    void initTestCase() { Lang::instance().setTables(*QCoro::waitFor(initializeI18n())); }

    void init() { f = std::make_unique<AccountFixture>(); }
    void cleanup() { f.reset(); }

    void pagesAreNamedAndRendered_data() { addEveryLanguage(); }

    void pagesAreNamedAndRendered()
    {
        QFETCH(QString, language);
        faults.clear();
        // Both settings are needed: Utils::language names the pictures, and Lang picks the texts
        // that are shown.
        Utils::language = language;
        Lang::instance().setLanguage(language);

        // The Login page is kept so its other modes can be shown on the same page without pushing
        // it again.
        auto* login = new Login;
        pushAndVisit(login, QStringLiteral("login-signIn"));
        const QList<std::pair<LoginType, QString>> modes { { LoginType::signUp, QStringLiteral("login-signUp") },
            { LoginType::signUpConfirm, QStringLiteral("login-signUpConfirm") },
            { LoginType::forgotPassword, QStringLiteral("login-forgotPassword") } };
        for (const auto& [mode, name] : modes) {
            login->setMode(mode);
            visit(name);
        }
        // Login is popped before Settings is pushed, so the signed-out Settings page is checked on
        // its own.
        f->navigator()->pop();
        pushAndVisit(new Settings, QStringLiteral("settings-signedOut"));
        f->navigator()->pop();
        pushAndVisit(new OnBoardWidget, QStringLiteral("onboarding"));
        pushAndVisit(new TermAndConditionWidget(Lang::get(QStringLiteral("term_and_condition")), true), QStringLiteral("terms-firstRun"));
        pushAndVisit(new TermAndConditionWidget(Lang::get(QStringLiteral("term_and_condition"))), QStringLiteral("terms"));
        pushAndVisit(new AboutUsWidget, QStringLiteral("about"));

        // The customer signs in before Settings is pushed again, so this second picture shows the
        // signed-in state.
        f->signInCustomer();
        pushAndVisit(new Settings, QStringLiteral("settings-signedIn"));
        pushAndVisit(new Profile, QStringLiteral("profile"));
        // The password sheet's task is started and left running so that visit captures the open
        // sheet; the pop closes it, and finish then lets the task end.
        QCoro::Task<void> sheet = profilePasswordModal();
        visit(QStringLiteral("profile-passwordSheet"));
        f->navigator()->pop();
        finish(sheet);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

KELVARO_TEST(TestAccountPages)
#include "tst_accountPages.moc"

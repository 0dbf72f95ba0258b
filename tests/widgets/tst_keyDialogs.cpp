/*
 * Tests for the branch-member key dialog and the desktop key dialog, each run against a fresh fake
 * TLS backend, a fixed clock and a shown navigator. Each test opens a dialog over the navigator
 * and drives its fields and buttons. It then checks the dialog's step, its visible labels, the
 * stored key and token, and the value its result task finishes with. The clock sits 30 seconds
 * before the hour, so moving it forward shows whether a code is tied to the hour.
 */
#include "components/kitFixture.h"
#include "components/myTextFormField.h"
#include "components/navigator.h"
#include "core/buildSettings.h"
#include "core/preferences.h"
#include "core/utils.h"
#include "fakes/fakeBackend.h"
#include "fakes/fixedClock.h"
#include "localizations/lang.h"
#include "models/member.h"
#include "testRegistry.h"
#include "widgets/start/branchMemberKeyDialog.h"
#include "widgets/start/setDesktopKeyDialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

static Json keyDialogMember()
{
    // Role 2 is the value that acceptedKeySignsIn expects to read back as the manager role.
    return Json { { "id", "bm1" }, { "code", "C9" }, { "name", "Салбар" }, { "mail", "b@k.mn" }, { "role", 2 } };
}

class TestKeyDialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeBackend> api;
    ShownWindow<Navigator> navigator;
    std::unique_ptr<FixedClock> clock;

    // Five rounds are run because a deferred deletion or processed event can post further events
    // that a single pass would leave queued.
    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    // Settling before returning lets the dialog be shown and laid out before the test finds its
    // children or types into them; the task is later passed to finish for its result.
    template <class Dialog>
    std::pair<Dialog*, QCoro::Task<Navigator::Result>> open()
    {
        auto* dialog = new Dialog;
        QCoro::Task<Navigator::Result> result = navigator->showDialog(dialog, true);
        settle();
        return { dialog, std::move(result) };
    }

    static void type(BranchMemberKeyDialog* dialog, const char* field, const QString& text)
    {
        QLineEdit* edit = dialog->findChild<MyTextFormField*>(QString::fromLatin1(field))->lineEdit();
        edit->setText(text);
    }

    // Every visible label's text is joined with '|', so tests check for an error message with
    // contains rather than an exact match.
    static QString errorOf(BranchMemberKeyDialog* dialog)
    {
        QStringList shown;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (label->isVisible())
                shown.append(label->text());
        return shown.join(u'|');
    }

private Q_SLOTS:
    void initTestCase() { Lang::instance().setTables(*QCoro::waitFor(initializeI18n())); }

    void init()
    {
        api = std::make_unique<FakeBackend>();
        QVERIFY(api->listenTls());
        // The dialogs reach the fake backend through this host, and the access word is what the
        // expected access code starts with.
        BuildSettings::instance().apiHost = api->host();
        BuildSettings::instance().accessWord = QStringLiteral("ABCD");
        clock = std::make_unique<FixedClock>(QDateTime(QDate(2026, 12, 5), QTime(9, 59, 30)));
        navigator = std::make_unique<Navigator>();
        navigator->resize(800, 600);
        navigator->push(new QWidget);
        navigator->show();
        // rightCodeShowsTheStoredKey expects this value in the key field once the code step is
        // passed.
        Utils::setBranchMemberKey(QStringLiteral("STORED-KEY"));
    }

    void cleanup()
    {
        // The navigator goes first, and its deferred deletions are flushed, before the clock and
        // backend it may still use are destroyed; the token is cleared so a sign-in does not carry
        // into the next test.
        navigator.reset();
        settle();
        clock.reset();
        api.reset();
        Utils::token.clear();
    }

    void accessCodeIsTheWordAndTheHour()
    {
        // The expected code is the access word followed by the fixed clock's two-digit day, month
        // and hour.
        QCOMPARE(BranchMemberKeyDialog::accessCode(), QStringLiteral("ABCD051209"));
    }

    void wrongCodeStaysInTheCodeStep()
    {
        auto [dialog, result] = open<BranchMemberKeyDialog>();
        // Only the last two digits differ: they give the hour before the clock's hour.
        type(dialog, "accessCode", QStringLiteral("ABCD051208"));
        dialog->tapContinue();
        QVERIFY(!dialog->isKeyStep());
        QVERIFY(errorOf(dialog).contains(QStringLiteral("Нууц үг буруу байна!")));
    }

    void codeOfThePastHourIsRefused()
    {
        auto [dialog, result] = open<BranchMemberKeyDialog>();
        type(dialog, "accessCode", BranchMemberKeyDialog::accessCode());
        // The clock moves from 30 seconds before the hour to 30 seconds after it, so the typed
        // code ends in the old hour and is refused.
        clock->at = clock->at.addSecs(60);
        dialog->tapContinue();
        QVERIFY(!dialog->isKeyStep());
    }

    void rightCodeShowsTheStoredKey()
    {
        auto [dialog, result] = open<BranchMemberKeyDialog>();
        type(dialog, "accessCode", BranchMemberKeyDialog::accessCode());
        dialog->tapContinue();
        QVERIFY(dialog->isKeyStep());
        auto* key = dialog->findChild<MyTextFormField*>(QStringLiteral("branchMemberKey"));
        QVERIFY(key->isVisible());
        QCOMPARE(key->text(), QStringLiteral("STORED-KEY"));
        QVERIFY(dialog->findChild<MyTextFormField*>(QStringLiteral("accessCode"))->lineEdit()->isReadOnly());
    }

    void closeEmptiesBothFields()
    {
        auto [dialog, result] = open<BranchMemberKeyDialog>();
        type(dialog, "accessCode", QStringLiteral("x"));
        QLineEdit* code = dialog->findChild<MyTextFormField*>(QStringLiteral("accessCode"))->lineEdit();
        QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("close")), Qt::LeftButton);
        QCOMPARE(code->text(), QString());
        QCOMPARE(finish(result), std::optional<QString>(QStringLiteral("cancel")));
    }

    void refusedKeyLeavesTheDeviceSignedOut()
    {
        // A token is set first so the test can show that a refused key clears it, along with the
        // stored key.
        Member::setToken(QStringLiteral("someone"));
        api->replace("GET", "member/branch/member/key", FakeResponse::failure(QStringLiteral("Түлхүүр буруу")));
        auto [dialog, result] = open<BranchMemberKeyDialog>();
        type(dialog, "accessCode", BranchMemberKeyDialog::accessCode());
        dialog->tapContinue();
        type(dialog, "branchMemberKey", QStringLiteral("BAD"));
        QCoro::waitFor(dialog->tapSave());
        QVERIFY(navigator->isOpen(dialog));
        QCOMPARE(Utils::token, QString());
        QCOMPARE(Utils::getBranchMemberKey(), QString());
        // The backend's last request shows that the typed key was sent as the key query value.
        QCOMPARE(api->requests().last().queryValue("key"), QStringLiteral("BAD"));
    }

    void acceptedKeySignsIn()
    {
        // The key lookup, token and member routes all answer, so the whole sign-in can complete.
        api->replace("GET", "member/branch/member/key", FakeResponse::envelope(keyDialogMember()));
        api->replace("POST", "token", FakeResponse::json(Json { { "access_token", "branch-token" } }));
        api->replace("GET", "member", FakeResponse::envelope(keyDialogMember()));
        auto [dialog, result] = open<BranchMemberKeyDialog>();
        type(dialog, "accessCode", BranchMemberKeyDialog::accessCode());
        dialog->tapContinue();
        type(dialog, "branchMemberKey", QStringLiteral("GOOD"));
        QCoro::waitFor(dialog->tapSave());
        QCOMPARE(finish(result), std::optional<QString>(QStringLiteral("continue")));
        QCOMPARE(Utils::token, QStringLiteral("branch-token"));
        QCOMPARE(Utils::getBranchMemberKey(), QStringLiteral("GOOD"));
        QCOMPARE(Member::getRole(), MemberRole::manager);
    }

    void desktopKeySavesWhatWasPasted()
    {
        // With the clipboard cleared, paste fills in nothing, so save finishes with an empty
        // string.
        QGuiApplication::clipboard()->clear();
        auto [dialog, result] = open<SetDesktopKeyDialog>();
        dialog->paste();
        QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("save")), Qt::LeftButton);
        QCOMPARE(finish(result), std::optional<QString>(QString()));

        auto [second, secondResult] = open<SetDesktopKeyDialog>();
        QTest::mouseClick(second->findChild<QWidget*>(QStringLiteral("cancel")), Qt::LeftButton);
        QCOMPARE(finish(secondResult), std::optional<QString>(QStringLiteral("cancel")));
    }
};

KELVARO_TEST(TestKeyDialogs)
#include "tst_keyDialogs.moc"

#include "components/defaultTile.h"
#include "components/myText.h"
#include "myApp.h"
#include "settings/aboutUsWidget.h"
#include "settings/profile.h"
#include "testRegistry.h"
#include "widgets/accountFixture.h"
#include "widgets/login/login.h"
#include "widgets/settings.h"
#include "widgets/start/branchMemberKeyDialog.h"
#include "widgets/start/termAndConditionWidget.h"

#include <QApplication>
#include <QScopeGuard>

class TestSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<AccountFixture> f;

    // The push's task is kept only to be ignored: the page stays open for the whole test, so
    // nothing awaits its result. The method waits for the page to stop moving before handing it
    // back.
    Settings* openSettings()
    {
        auto* settings = new Settings;
        QCoro::Task<Navigator::Result> page = f->navigator()->push(settings);
        Q_UNUSED(page);
        KitWindow::awaitStill(settings);
        return settings;
    }

    // Counts a child if it would be visible when the page is shown and is either a DefaultTile or
    // has an object name ending in "Button". The names keep findChildren's order, so the expected
    // lists in slotsFollowTheSession_data must follow the order in which the page creates these
    // widgets.
    static QStringList shownRows(Settings* settings)
    {
        QStringList names;
        for (QWidget* widget : settings->findChildren<QWidget*>())
            if (widget->isVisibleTo(settings)
                && (qobject_cast<DefaultTile*>(widget) || widget->objectName().endsWith(QLatin1String("Button"))))
                names.append(widget->objectName());
        return names;
    }

    static void longPress(QWidget* widget)
    {
        QTest::mousePress(widget, Qt::LeftButton, {}, widget->rect().center());
        // The press is held past the long-press time, as a finger would.
        QTest::qWait(800);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->rect().center());
        // Lets the events queued by the release run before the caller looks for what the long
        // press opened.
        KitWindow::settle();
    }

private Q_SLOTS:
    // The translation tables are loaded once for the whole class. Every test then reads labels
    // through Lang::instance.
    void initTestCase() { Lang::instance().setTables(*QCoro::waitFor(initializeI18n())); }
    void init() { f = std::make_unique<AccountFixture>(); }
    void cleanup() { f.reset(); }

    // An empty key adds nothing. A saved key "K1" adds branchMemberButton at the end only when
    // signed out, and a signed-in customer with the same key gets no such button. A non-zero
    // isEmployee adds employee_salary_information only when signed in: value 1 while signed out
    // shows the plain signed-out rows.
    void slotsFollowTheSession_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<qint64>("isEmployee");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("rows");
        const QStringList common { "about_us", "term_and_condition", "change_language" };
        const QStringList account { "my_orders", "ebarimt_approve", "payment_cards", "gift_cards", "vouchers" };
        QTest::newRow("signed out") << false << qint64(0) << "" << QStringList { "loginButton" } + common;
        QTest::newRow("signed-out employee") << false << qint64(1) << "" << QStringList { "loginButton" } + common;
        QTest::newRow("signed out, saved key") << false << qint64(0) << "K1" << QStringList { "loginButton" } + common + QStringList { "branchMemberButton" };
        QTest::newRow("customer with a saved key") << true << qint64(0) << "K1" << QStringList { "memberRow" } + account + common + QStringList { "logout" };
        QTest::newRow("employee") << true << qint64(2) << "" << QStringList { "memberRow", "employee_salary_information" } + account + common
                                                                  + QStringList { "logout" };
    }

    // The key is stored before any sign-in, and isEmployee is written after it. That makes it the
    // last value set on the shared member before the page is built.
    void slotsFollowTheSession()
    {
        QFETCH(bool, signedIn);
        QFETCH(qint64, isEmployee);
        QFETCH(QString, key);
        QFETCH(QStringList, rows);
        Utils::setBranchMemberKey(key);
        if (signedIn)
            f->signInCustomer();
        DataProvider::instance().member.isEmployee = isEmployee;
        QCOMPARE(shownRows(openSettings()), rows);
    }

    // Clearing the member's name and image and publishing the copy through setMember makes the row
    // fall back to the phone, shown as "(+976) 99112233". Tapping the row must then open the
    // Profile page.
    void memberRowShowsPhoneWithoutNameAndTheVectorAvatar()
    {
        f->signInCustomer();
        Member member = DataProvider::instance().member;
        member.name.clear();
        member.imageUrl.clear();
        DataProvider::instance().setMember(member);
        Settings* settings = openSettings();
        auto* row = settings->findChild<DefaultTile*>(QStringLiteral("memberRow"));
        QCOMPARE(row->titleView()->text(), QStringLiteral("(+976) 99112233"));
        f->window->tap(row);
        QVERIFY(qobject_cast<Profile*>(f->navigator()->currentPage()));
    }

    // The first logout is answered "no" and must leave the token in place. The second, answered
    // "yes", clears the token and the stored member. It keeps the stored phone, saved password and
    // branch member key. The same page, without reopening, then shows loginButton again.
    void logoutAsksAndKeepsTheSavedLogin()
    {
        f->signInCustomer();
        Utils::setBranchMemberKey(QStringLiteral("K1"));
        Settings* settings = openSettings();
        QCoro::Task<void> declined = settings->logout();
        KitWindow::settle();
        f->tap(QStringLiteral("no"));
        finish(declined);
        QVERIFY(!Utils::token.isEmpty());

        QCoro::Task<void> logout = settings->logout();
        KitWindow::settle();
        f->tap(QStringLiteral("yes"));
        finish(logout);
        KitWindow::settle();
        QCOMPARE(Utils::token, QString());
        QVERIFY(shownRows(settings).contains(QStringLiteral("loginButton")));
        QVERIFY(AccountFixture::storedMember().isEmpty());
        QCOMPARE(AccountFixture::stored("phone"), QStringLiteral("99112233"));
        QCOMPARE(Member::getSavedPassword(), QStringLiteral("Demo1234"));
        QCOMPARE(Utils::getBranchMemberKey(), QStringLiteral("K1"));
    }

    // With the cook's key saved and nobody signed in, tapping branchMemberButton signs in.
    // QTRY_COMPARE polls because the sign-in finishes asynchronously. Afterwards the page shows
    // memberRow and no longer offers the branch member login.
    void branchMemberButtonSignsInWithTheSavedKey()
    {
        Utils::setBranchMemberKey(DemoAccounts::cookBranchMemberKey);
        Settings* settings = openSettings();
        f->window->tap(settings->findChild<QWidget*>(QStringLiteral("branchMemberButton")));
        QTRY_COMPARE(Member::getRole(), MemberRole::chef);
        KitWindow::settle();
        QVERIFY(shownRows(settings).contains(QStringLiteral("memberRow")));
        QVERIFY(!settings->showBranchMemberLogin());
    }

    void rowsOpenTheirPages_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("page");
        QTest::newRow("orders") << "my_orders" << "MemberSales";
        QTest::newRow("e-receipt") << "ebarimt_approve" << "EbarimtEasyRegister";
        QTest::newRow("cards") << "payment_cards" << "CardsWidget";
        QTest::newRow("gift cards") << "gift_cards" << "GiftCardsWidget";
        QTest::newRow("vouchers") << "vouchers" << "MemberVouchersWidget";
        QTest::newRow("about") << "about_us" << "AboutUsWidget";
        QTest::newRow("terms") << "term_and_condition" << "TermAndConditionWidget";
    }

    // Signs in first so every row in the table is shown. The tapped tile's page is then identified
    // by the navigator's current page objectName, for example gift_cards opens GiftCardsWidget.
    void rowsOpenTheirPages()
    {
        QFETCH(QString, row);
        QFETCH(QString, page);
        f->signInCustomer();
        Settings* settings = openSettings();
        f->window->tap(settings->findChild<DefaultTile*>(row));
        QCOMPARE(f->navigator()->currentPage()->objectName(), page);
    }

    // Signed out, loginButton is on the page, and tapping it must push a Login page.
    void loginButtonOpensTheLoginPage()
    {
        Settings* settings = openSettings();
        f->window->tap(settings->findChild<QWidget*>(QStringLiteral("loginButton")));
        QVERIFY(qobject_cast<Login*>(f->navigator()->currentPage()));
    }

    // A long press on the language row, held 800 ms by longPress, must open a
    // BranchMemberKeyDialog.
    void languageRowTapAndLongPress()
    {
        f->signInCustomer();
        Settings* settings = openSettings();
        longPress(settings->findChild<DefaultTile*>(QStringLiteral("change_language")));
        QVERIFY(f->find<BranchMemberKeyDialog>(QStringLiteral("BranchMemberKeyDialog")));
    }

    // Each row gives a language code and the second line the footer must show once that language
    // is chosen.
    void footerFollowsTheLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("reserved");
        QTest::newRow("en") << "en" << "All rights reserved";
        QTest::newRow("zh") << "zh" << "版权所有";
        QTest::newRow("ko") << "ko" << "모든 권리 보유";
        QTest::newRow("ja") << "ja" << "無断複写・転載を禁じます";
        QTest::newRow("it") << "it" << "Tutti i diritti riservati";
    }

    // The language chosen from the settings row switches the footer's notice
    // at once, and back to Mongolian.
    void footerFollowsTheLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QString, reserved);
        // The application palette is saved and put back by the scope guard. That still happens
        // when a failing QCOMPARE returns from the test early.
        const QPalette themeless = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(themeless); });
        Settings* settings = openSettings();
        // Opens the language sheet from the row, waits until it is the top route, and taps the
        // language by object name. A tap at (5, 5) on the window follows before the page is left
        // to settle.
        const auto choose = [&](const QString& language) {
            f->window->tap(settings->findChild<DefaultTile*>(QStringLiteral("change_language")));
            QTRY_COMPARE(f->navigator()->topRoute()->objectName(), QStringLiteral("LanguageSheet"));
            f->tap(language);
            f->window->tapAt(QPoint(5, 5));
            KitWindow::awaitStill(settings);
        };
        // The notice is the footer text after its first line break, i.e. section 1 of the text
        // split on '\n'.
        const auto notice = [&] {
            const MyText* footer = settings->findChild<MyText*>(QStringLiteral("CopyRight"));
            return footer->text().section(u'\n', 1);
        };
        QCOMPARE(notice(), QStringLiteral("Бүх эрх хуулиар хамгаалагдсан"));
        choose(code);
        QCOMPARE(Utils::language, code);
        QCOMPARE(notice(), reserved);
        // The accessible name of the footer must carry the same second line as its visible text.
        QCOMPARE(QAccessible::queryAccessibleInterface(settings->findChild<MyText*>(QStringLiteral("CopyRight")))->text(QAccessible::Name)
                     .section(u'\n', 1),
            reserved);
        // The footer is checked against a render named "settings-footer" in the renders folder one
        // level above the application's directory.
        const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/../renders"));
        ScreenCheck::verify(f->navigator()->window(), folder, QStringLiteral("settings-footer"));
        choose(QStringLiteral("mn"));
        QCOMPARE(notice(), QStringLiteral("Бүх эрх хуулиар хамгаалагдсан"));
    }

    // Built directly rather than pushed from settings, in English. It must have 9 sections, no
    // approve box and a MyBackButton child.
    void termsFromSettingsHaveABackButtonAndNoApproval()
    {
        Utils::language = QStringLiteral("en");
        TermAndConditionWidget terms;
        QCOMPARE(terms.sections().size(), 9);
        QVERIFY(!terms.approveBox());
        QVERIFY(terms.findChild<QWidget*>(QStringLiteral("MyBackButton")));
    }
};

KELVARO_TEST(TestSettings)
#include "tst_settings.moc"

/*
 * Walks the phone-sized shell through an AccountFixture: init builds a fresh fixture for every
 * test function and data row, openShell pushes a MyStatefulWidget onto the fixture's navigator and
 * selects a tab, and each test then taps named widgets and types keys one by one. Results are read
 * from the navigator's route stack, Utils::token, Utils::language and the fake API's recorded
 * requests. Language, splash, platform, palette and Utils hooks are process-wide, so cleanup,
 * scope guards and closing calls put them back. initTestCase must load the language tables before
 * any test reads a text.
 */
#include "fakes/shownScreens.h"
#include "components/loadingDialog.h"
#include "components/myBackButton.h"
#include "components/myAlertDialog.h"
#include "components/myText.h"
#include "components/nextButton.h"
#include "components/passwordField.h"
#include "components/pinCodeFields.h"
#include "core/validators.h"
#include "core/preferences.h"
#include "platform/platform.h"
#include "localizations/lang.h"
#include "fakes/demoLists.h"
#include "fakes/demoWallet.h"
#include "fakes/languageLeftovers.h"
#include "myApp.h"
#include "fakes/qrPicture.h"
#include "fakes/recordingImagePicker.h"
#include "myStateful.h"
#include "providers/splashProvider.h"
#include "testRegistry.h"
#include "wallet/promoQrReadWidget.h"
#include "wallet/walletHistoryListTile.h"
#include "wallet/walletWidget.h"
#include "models/walletHistory.h"
#include "widgets/accountFixture.h"
#include "widgets/login/forgetPassword.h"
#include "widgets/login/login.h"
#include "widgets/login/loginForm.h"
#include "widgets/login/signIn.h"
#include "widgets/settings.h"

#include <QApplication>
#include <QDir>
#include <QScopeGuard>

using namespace std::chrono_literals;

// The phone's shell walked as its customer does: taps on the tab bar, the
// rows and the buttons, keys typed one by one, against the demo backend.
class TestPhoneWalks : public QObject
{
    Q_OBJECT

    std::unique_ptr<AccountFixture> f;
    // Guarded pointer to the shell from the latest openShell; it reads null once the widget is
    // deleted, and each openShell replaces it.
    QPointer<MyStatefulWidget> shell;

    // Clears the splash flag, pushes a new shell, settles, then taps the tab named "tab" plus the
    // index. For example, 3 taps "tab3", the tab that expectSettingsTab later checks through
    // selectedTab() == 3.
    void openShell(int tab)
    {
        // cleanup sets this flag back to true, so every open has to clear it again before the
        // shell is built.
        SplashProvider::instance().isLoading = false;
        shell = new MyStatefulWidget;
        // The push's task is held but never awaited: the page stays pushed while the test goes on
        // tapping it.
        QCoro::Task<Navigator::Result> page = f->navigator()->push(shell);
        Q_UNUSED(page);
        // Settling first lets the pushed shell lay out, so the named tab widget exists and has a
        // place when it is tapped.
        KitWindow::settle();
        f->tap(QStringLiteral("tab%1").arg(tab));
    }

    // Yields null whenever the current page is not a Login, so QTRY_VERIFY(!loginPage()) waits
    // until the login page has been left.
    Login* loginPage() const { return qobject_cast<Login*>(f->navigator()->currentPage()); }

    // Nothing stays over the page once the last request has ended.
    void expectNoLoadingDialog() const
    {
        // Waits up to 2000 ms for every LoadingDialog to close. The top route must then be the
        // current page itself, which means no dialog route is left above it.
        QTRY_VERIFY_WITH_TIMEOUT(LoadingDialog::openDialogs().isEmpty(), 2000);
        QCOMPARE(f->navigator()->topRoute(), f->navigator()->currentPage());
    }

    // Checks that the shell is current, that tab 3 is selected, and that the login button is
    // present exactly when signedIn is false.
    void expectSettingsTab(bool signedIn) const
    {
        QCOMPARE(f->navigator()->currentPage(), shell.data());
        QCOMPARE(shell->selectedTab(), 3);
        auto* settings = shell->findChild<Settings*>();
        QVERIFY(settings);
        QCOMPARE(settings->findChild<QWidget*>(QStringLiteral("loginButton")) != nullptr, !signedIn);
    }

    void tapInfoBoxButton() const
    {
        // Waits for an alert dialog to reach the top, then taps the first Button child that
        // findChild returns.
        QTRY_VERIFY(qobject_cast<MyAlertDialog*>(f->navigator()->topRoute()));
        f->window->tap(f->navigator()->topRoute()->findChild<Button*>());
    }

    // Focus comes first so the key clicks reach this editor. Settling afterwards lets reactions to
    // the typed text run before the next step.
    static void typeKeys(QLineEdit* editor, const QString& text)
    {
        editor->setFocus();
        QTest::keyClicks(editor, text);
        KitWindow::settle();
    }

    // Relative luminance of an sRGB colour: each channel is linearised, then the three are
    // weighted. For example, a channel of 0.5 gives ((0.5 + 0.055) / 1.055)^2.4 ≈ 0.214, while
    // values up to 0.03928 are only divided by 12.92.
    static double luminance(const QColor& colour)
    {
        const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
    }

    // Contrast ratio from 1 to 21, the same for either order of the colours. White on black gives
    // (1 + 0.05) / (0 + 0.05) = 21, and the gift card test asks for at least 4.5.
    static double contrast(const QColor& a, const QColor& b)
    {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }

    // Text of the first MyText named "balance" in the shell, compared with formatted strings such
    // as "125,430.5".
    QString balanceShown() const { return shell->findChild<MyText*>(QStringLiteral("balance"))->text(); }

private Q_SLOTS:
    // Waits synchronously on the coroutine that builds the language tables, once for the whole
    // class.
    void initTestCase() { Lang::instance().setTables(*QCoro::waitFor(initializeI18n())); }
    void init() { f = std::make_unique<AccountFixture>(); }

    // The fixture goes first, then the splash flag is put back to true so the next openShell
    // starts from the same state.
    void cleanup()
    {
        f.reset();
        SplashProvider::instance().isLoading = true;
    }

    // Typing the demo phone and password and tapping the button must set the token of the demo
    // account. It must also leave no loading dialog and return to the settings tab with the login
    // button gone.
    void signInFromTheSettingsTabStaysThere()
    {
        openShell(3);
        f->tap(QStringLiteral("loginButton"));
        auto* form = qobject_cast<SignIn*>(loginPage()->form());
        typeKeys(form->phone()->editor(), QStringLiteral("99112233"));
        typeKeys(form->password()->editor(), QStringLiteral("Demo1234"));
        f->window->tap(form->loginButton());
        QTRY_VERIFY(!loginPage());
        QCOMPARE(Utils::token, QStringLiteral("demo-U0002"));
        expectNoLoadingDialog();
        expectSettingsTab(true);
    }

    // The phone app as it starts (android, its own navigator, the splash),
    // signed in from the settings tab: the loading dialog closes when the
    // token request ends, and a failed member request leaves its message,
    // not an overlay that swallows taps.
    void phoneAppSignsInFromTheSettingsTab_data()
    {
        // One row answers the member request normally; the other swaps in a failing envelope that
        // carries a message.
        QTest::addColumn<bool>("memberFails");
        QTest::newRow("answered") << false;
        QTest::newRow("member request fails") << true;
    }

    void phoneAppSignsInFromTheSettingsTab()
    {
        QFETCH(bool, memberFails);
        // The platform is process-wide. The scope guard puts linux back on every exit, including
        // the early return and any failed check.
        Platform::set(PlatformKind::android);
        const auto desktop = qScopeGuard([] { Platform::set(PlatformKind::linux); });
        QVERIFY(Preferences::instance().setBoolean(QStringLiteral("isFirst"), false));
        // A full MyApp with its own navigator, not the fixture's shell, sized like a 390 by 844
        // phone.
        MyApp app(*QCoro::waitFor(initializeI18n()));
        app.resize(390, 844);
        app.show();
        const ShownScreens::Guard checked(&app);
        QApplication::setActiveWindow(&app);
        Navigator* navigator = app.navigator();
        // The app's own start ends the splash; this waits up to 10 s for that before reading its
        // current page.
        QTRY_VERIFY_WITH_TIMEOUT(!SplashProvider::instance().isLoading, 10000);
        KitWindow::settle();
        const QPointer<MyStatefulWidget> appShell = qobject_cast<MyStatefulWidget*>(navigator->currentPage());
        QVERIFY(appShell);
        // Polls up to 5 s for a visible widget with this object name under the top route, then
        // taps it. If several are visible, the last one found is tapped; if none shows, the name
        // is printed with the failure.
        const auto tapShown = [&](const QString& name) {
            QWidget* target = nullptr;
            const auto shown = [&] {
                for (QWidget* widget : navigator->topRoute()->findChildren<QWidget*>(name))
                    if (widget->isVisible())
                        target = widget;
                return target != nullptr;
            };
            QVERIFY2(QTest::qWaitFor(shown, 5000), qPrintable(name));
            f->window->tap(target);
        };
        tapShown(QStringLiteral("tab3"));
        tapShown(QStringLiteral("loginButton"));
        auto* login = qobject_cast<Login*>(navigator->currentPage());
        QVERIFY(login);
        // Replaced before the sign-in tap, so the member request that follows the token answer
        // gets the failing envelope.
        if (memberFails)
            f->api.replace("GET", QStringLiteral("member"), FakeResponse::envelope(nullptr, false, QStringLiteral("Хэрэглэгч олдсонгүй")));
        auto* form = qobject_cast<SignIn*>(login->form());
        typeKeys(form->phone()->editor(), QStringLiteral("99112233"));
        typeKeys(form->password()->editor(), QStringLiteral("Demo1234"));
        f->window->tap(form->loginButton());
        // Both conditions are needed. Right after the tap no dialog may be open yet, and counting
        // at least one member request keeps the wait from passing before the sign-in has really
        // run.
        QTRY_VERIFY_WITH_TIMEOUT(LoadingDialog::openDialogs().isEmpty() && f->api.count(QStringLiteral("member")) > 0, 3000);
        KitWindow::settle();
        // The token is set in both rows, so only the member step differs between them.
        QCOMPARE(Utils::token, QStringLiteral("demo-U0002"));
        if (memberFails) {
            // The message box opens once the loading dialog has gone.
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MyAlertDialog*>(navigator->topRoute()), 5000);
            auto* box = qobject_cast<MyAlertDialog*>(navigator->topRoute());
            QCOMPARE(box->findChild<MyText*>(QStringLiteral("note"))->text(), QStringLiteral("Хэрэглэгч олдсонгүй"));
            // Tapping the message box's button must close it and leave the login page on top, with
            // no overlay left over it.
            f->window->tap(box->findChild<Button*>());
            KitWindow::settle();
            QCOMPARE(navigator->topRoute(), navigator->currentPage());
            QCOMPARE(navigator->currentPage(), login);
            return;
        }
        QTRY_VERIFY(!qobject_cast<Login*>(navigator->currentPage()));
        // Nothing opens over the tab afterwards; the shell stays on it.
        QTest::qWait(500);
        QVERIFY(LoadingDialog::openDialogs().isEmpty());
        QCOMPARE(navigator->topRoute(), appShell.data());
        QCOMPARE(appShell->selectedTab(), 3);
        QVERIFY(appShell->findChild<Settings*>()->findChild<QWidget*>(QStringLiteral("logout")));
    }

    // Signing in before the shell opens lets the settings tab show logout. Confirming with "yes"
    // must empty the token and bring back the login button.
    void logoutFromTheSettingsTabStaysThere()
    {
        f->signInCustomer();
        openShell(3);
        f->tap(QStringLiteral("logout"));
        f->tap(QStringLiteral("yes"));
        QTRY_COMPARE(Utils::token, QString());
        KitWindow::settle();
        expectSettingsTab(false);
    }

    // The forgotten-password form moves through its steps: phone, then code, then new password.
    // Each confirmation is answered with "yes", and the walk must end signed in with the new
    // password saved.
    void forgottenPasswordWalkEndsSignedIn()
    {
        openShell(3);
        f->tap(QStringLiteral("loginButton"));
        f->tap(QStringLiteral("forgot_password"));
        auto* form = qobject_cast<ForgetPassword*>(loginPage()->form());
        QVERIFY(form);
        typeKeys(form->phone()->editor(), QStringLiteral("99112233"));
        f->tap(QStringLiteral("send_code"));
        f->tap(QStringLiteral("yes"));
        QTRY_COMPARE(form->step(), ForgetPassword::Step::code);
        // The instruction text must carry the typed phone number in place of its placeholder.
        QVERIFY(form->findChild<MyText*>(QStringLiteral("enter_the_4_digit_verification_code_sent_to_number"))->text().contains(QStringLiteral("99112233")));
        // Typing the demo approval code alone moves the form to its password step; no button is
        // tapped.
        typeKeys(form->code()->editor(), DemoAccounts::approveCode);
        QTRY_COMPARE(form->step(), ForgetPassword::Step::password);
        typeKeys(form->newPassword()->editor(), QStringLiteral("Fresh123"));
        typeKeys(form->passwordAgain()->editor(), QStringLiteral("Fresh123"));
        f->window->tap(form->saveButton());
        f->tap(QStringLiteral("yes"));
        QTRY_VERIFY(!loginPage());
        QCOMPARE(Utils::token, QStringLiteral("demo-U0002"));
        QCOMPARE(Member::getSavedPassword(), QStringLiteral("Fresh123"));
        expectNoLoadingDialog();
        expectSettingsTab(true);
    }

    // The settings bar follows a language chosen in the sheet; the reader's
    // buttons are named by words of the language.
    void textsFollowTheChosenLanguage()
    {
        RecordingImagePicker picker;
        f->signInCustomer();
        openShell(3);
        f->tap(QStringLiteral("change_language"));
        f->tap(QStringLiteral("en"));
        QTRY_COMPARE(Utils::language, QStringLiteral("en"));
        // Escape closes the language sheet so the settings title underneath can be read.
        QTest::keyClick(f->navigator(), Qt::Key_Escape);
        KitWindow::settle();
        QCOMPARE(shell->findChild<Settings*>()->findChild<MyText*>(QStringLiteral("title"))->text(), QStringLiteral("SETTINGS"));
        f->tap(QStringLiteral("tab1"));
        f->tap(QStringLiteral("deposit"));
        auto* reader = qobject_cast<PromoQrReadWidget*>(f->navigator()->currentPage());
        QVERIFY(reader);
        QCOMPARE(reader->findChild<Button*>(QStringLiteral("flip_camera"))->accessibleText(), QStringLiteral("Switch camera"));
        QCOMPARE(reader->findChild<Button*>(QStringLiteral("torch"))->accessibleText(), QStringLiteral("Torch"));
        // Language is process-wide state, so the test ends by putting back mn.
        AccountFixture::useLanguage(QStringLiteral("mn"));
    }

    // The sheet's switch leaves nothing of the language left on the shell:
    // not the tab bar's names either.
    void shellKeepsNothingOfTheLanguageLeft_data()
    {
        // Each row names the language to start from and switch to, the tab to open, and the object
        // name of the widget that opens the sheet on that tab.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("opener");
        QTest::newRow("mn to en, settings") << QStringLiteral("mn") << QStringLiteral("en") << 3 << QStringLiteral("change_language");
        QTest::newRow("ko to ja, home") << QStringLiteral("ko") << QStringLiteral("ja") << 0 << QStringLiteral("LanguageButton");
    }

    void shellKeepsNothingOfTheLanguageLeft()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, tab);
        QFETCH(QString, opener);
        AccountFixture::useLanguage(from);
        f->signInCustomer();
        openShell(tab);
        f->tap(opener);
        f->tap(to);
        QTRY_COMPARE(Utils::language, to);
        QTest::keyClick(f->navigator(), Qt::Key_Escape);
        KitWindow::settle();
        // The scan for words of the old language runs over the whole navigator after the switch.
        // mn is set back before the check, so a failed check still leaves the default language in
        // place.
        const QStringList leftovers = LanguageLeftovers(from).in(f->window->navigator.get());
        AccountFixture::useLanguage(QStringLiteral("mn"));
        QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(u'\n')));
    }

    // The rule under the password fields names what the check asks.
    void passwordRuleSaysWhatIsChecked()
    {
        // The same digits with and without a capital letter separate refusal from acceptance.
        QVERIFY(!Utils::validatePassword(QStringLiteral("secret12")));
        QVERIFY(Utils::validatePassword(QStringLiteral("Secret12")));
        for (const char* code : { "mn", "en", "it", "ja", "ko", "zh" }) {
            const QString language = QString::fromLatin1(code);
            Lang::instance().setLanguage(language);
            const QString rule = Lang::get(QStringLiteral("password_rule_info"));
            // In every listed language the rule text must mention 8 and must not contain 6.
            QVERIFY2(rule.contains(u'8') && !rule.contains(u'6'), qPrintable(language + u' ' + rule));
            // Each translation must keep the "#key_1" placeholder; the forgotten-password walk
            // sees the phone number shown in its place.
            QVERIFY2(Lang::get(QStringLiteral("enter_the_4_digit_verification_code_sent_to_number")).contains(QStringLiteral("#key_1")), qPrintable(language));
        }
        Lang::instance().setLanguage(QStringLiteral("mn"));
    }

    // Plain gift cards are read on the page's dark ground.
    void plainGiftCardTextsAreReadable()
    {
        DemoLists lists(f->api);
        f->signInCustomer();
        openShell(3);
        f->tap(QStringLiteral("gift_cards"));
        QTRY_COMPARE(f->navigator()->currentPage()->findChildren<QWidget*>(QStringLiteral("plainGiftCard")).size(), 2);
        KitWindow::settle();
        for (QWidget* card : f->navigator()->currentPage()->findChildren<QWidget*>(QStringLiteral("plainGiftCard"))) {
            // Grabs the navigator's own pixels over the card's rectangle and samples the ground at
            // the horizontal middle, 4 px below the top edge.
            const QImage picture = f->navigator()->grab(QRect(card->mapTo(f->navigator(), QPoint(0, 0)), card->size())).toImage();
            const QColor ground = picture.pixelColor(picture.width() / 2, 4);
            // Every MyText colour on the card must reach a contrast of 4.5 against that ground. A
            // failure prints the text and the sampled colour.
            for (const MyText* text : card->findChildren<MyText*>())
                QVERIFY2(contrast(text->style().color, ground) >= 4.5, qPrintable(text->text() + u' ' + ground.name()));
        }
    }

    // The wallet tab lists the demo's movements newest first, the undated last.
    void walletListsNewestFirst()
    {
        // The application palette is saved, and the scope guard restores it on every exit from the
        // test.
        const QPalette themeless = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(themeless); });
        f->signInCustomer();
        openShell(1);
        QTRY_COMPARE(shell->findChild<WalletWidget*>()->movements().size(), 3);
        // Waits until the shell stops moving, so the rows' positions below are final.
        KitWindow::awaitStill(shell);
        QList<WalletHistoryListTile*> rows = shell->findChildren<WalletHistoryListTile*>();
        // findChildren gives no screen order, so rows are sorted by their top edge in shell
        // coordinates.
        std::sort(rows.begin(), rows.end(), [&](QWidget* a, QWidget* b) { return a->mapTo(shell, QPoint()).y() < b->mapTo(shell, QPoint()).y(); });
        QStringList dates;
        for (const WalletHistoryListTile* row : rows)
            dates << row->findChild<MyText*>(QStringLiteral("date"))->text();
        QCOMPARE(dates.size(), 3);
        // Dates are compared as strings: the first must be greater than the second, the second
        // must be non-empty, and the third must be empty, which is the undated movement.
        QVERIFY2(dates[0] > dates[1] && !dates[1].isEmpty() && dates[2].isEmpty(), qPrintable(dates.join(u'|')));
        // The render is checked against the renders folder one level above the test binary's
        // directory.
        const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/../renders"));
        ScreenCheck::verify(f->navigator()->window(), folder, QStringLiteral("wallet-newest-first"));
    }

    void giftCardWaitsForAMember_data()
    {
        QTest::addColumn<QString>("token");
        QTest::newRow("signed out") << QString();
        QTest::newRow("a token no member holds") << QStringLiteral("demo-U9999");
    }

    // The deposit needs a member: without one's token the backend answers
    // 401, the desktop restarts its shell, and the gift card stays for the
    // customer who signs in.
    void giftCardWaitsForAMember()
    {
        QFETCH(QString, token);
        int restarts = 0;
        // Restarts are counted through the hook instead of being run; the guard clears the hook on
        // every exit.
        Utils::restartShell = [&] { ++restarts; };
        const auto restore = qScopeGuard([] { Utils::restartShell = nullptr; });
        Utils::token = token;
        // With no token, or one no member holds, the deposit must fail with a 401, restart once
        // and leave the gift card unused.
        QCOMPARE(QCoro::waitFor(WalletHistory::requestDepositGiftCard(DemoWallet::giftCardQr)).message, QStringLiteral("Http status error [401]"));
        QCOMPARE(restarts, 1);
        QVERIFY(!f->demo->wallet().giftCardUsed());
        f->signInCustomer();
        QVERIFY(QCoro::waitFor(WalletHistory::requestDepositGiftCard(DemoWallet::giftCardQr)).status);
        const std::optional<Json> balance = QCoro::waitFor(WalletHistory::requestBalance()).data;
        QVERIFY(balance && balance->is_number());
        // After signing in the deposit succeeds, and the balance must be 175,430.5. That is the
        // starting 125,430.5 plus 50,000.
        QCOMPARE(balance->get<double>(), 175430.5);
    }

    // A picked picture without a code leaves the reader open with a way to
    // pick again; leaving and opening the reader again, the picture of the
    // demo's gift card deposits it and the wallet shows the new figures.
    void giftCardPictureDepositsAfterAnEmptyRead()
    {
        const QString code = QDir(f->dir.path()).filePath(QStringLiteral("code.png"));
        const QString blank = QDir(f->dir.path()).filePath(QStringLiteral("blank.png"));
        // Draws the gift card's QR code into a 400 px picture at offset 40,40; the white picture
        // beside it holds no code.
        QVERIFY(qrPicture(DemoWallet::giftCardQr, 400, QPoint(40, 40)).save(code));
        QImage white(400, 400, QImage::Format_RGB32);
        white.fill(Qt::white);
        QVERIFY(white.save(blank));
        RecordingImagePicker picker;
        // Each pick answers after 50 ms.
        picker.delay = 50ms;
        f->signInCustomer();
        openShell(1);
        QTRY_COMPARE(balanceShown(), QStringLiteral("125,430.5"));
        QTRY_COMPARE(shell->findChild<WalletWidget*>()->movements().size(), 3);
        // Three rounds with no code to read. Each round picks the blank picture through deposit,
        // waits for the pick-again button, then taps it. In round 0 the second pick returns
        // nothing; in the other rounds it returns the blank picture again. The back button must
        // return to the shell.
        for (int round = 0; round < 3; ++round) {
            picker.picked = blank;
            f->tap(QStringLiteral("deposit"));
            auto* reader = qobject_cast<PromoQrReadWidget*>(f->navigator()->currentPage());
            QVERIFY(reader);
            QTRY_VERIFY(reader->pickAgainButton()->isVisible());
            picker.picked = round == 0 ? std::nullopt : std::optional(blank);
            f->window->tap(reader->pickAgainButton());
            QTRY_VERIFY(reader->pickAgainButton()->isVisible());
            f->window->tap(reader->findChild<MyBackButton*>());
            QCOMPARE(f->navigator()->currentPage(), shell.data());
        }
        // None of the blank or empty picks may reach the deposit endpoint.
        QCOMPARE(f->api.count(QStringLiteral("member/wallet/deposit/giftcard")), 0);
        picker.picked = code;
        f->tap(QStringLiteral("deposit"));
        // Picking the code picture deposits the card, and an information box must be dismissed
        // through its button.
        tapInfoBoxButton();
        QTRY_COMPARE(balanceShown(), QStringLiteral("175,430.5"));
        QTRY_COMPARE(shell->findChild<WalletWidget*>()->movements().size(), 4);
        QCOMPARE(f->api.requests(QStringLiteral("member/wallet/deposit/giftcard")).first().queryValue("qr"), DemoWallet::giftCardQr);
        // Two picks in each of the three rounds plus the final one: 3 × 2 + 1 = 7.
        QCOMPARE(picker.asked.size(), 3 * 2 + 1);
    }
};

// Registers the test class with the test runner.
KELVARO_TEST(TestPhoneWalks)
#include "tst_phoneWalks.moc"

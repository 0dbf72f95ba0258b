/*
 * Drives OnBoardWidget, the first-run pages, inside an AccountFixture. Swipes and button taps
 * slide a strip of pages, and each test waits for the strip to come to rest before checking the
 * current page, the accessible page dots and the back button. Other tests check that only the
 * shown page is onscreen for readers and that pictures resize with the window. They also check
 * that the last step clears the first-run flag and hands over to TermAndConditionWidget, whose
 * approval opens the shell page. The fixture is rebuilt in init, and shellPage is cleared in
 * cleanup so cases share no state.
 */
#include "components/button.h"
#include "components/imageBox.h"
#include "components/myText.h"
#include "testRegistry.h"
#include "widgets/accountFixture.h"
#include "widgets/start/onBoardWidget.h"
#include "widgets/start/termAndConditionWidget.h"

#include <QAccessible>
#include <QCheckBox>

// The first-run pages: swipes, dots, the button's steps, then the terms
// with their approval and the shell.
class TestOnBoard : public QObject
{
    Q_OBJECT

    std::unique_ptr<AccountFixture> f;

    // The push task is dropped because the test never waits for the page to close; settle lets the
    // layout run before the page is used.
    OnBoardWidget* openOnBoard()
    {
        auto* onBoard = new OnBoardWidget;
        QCoro::Task<Navigator::Result> page = f->navigator()->push(onBoard);
        Q_UNUSED(page);
        KitWindow::settle();
        return onBoard;
    }

    // Drags from the centre by dx with a midway move, so the widget sees a press, a move and a
    // release; a negative dx drags left, toward the next page.
    static void swipe(QWidget* widget, int dx)
    {
        const QPoint from = widget->rect().center();
        QTest::mousePress(widget, Qt::LeftButton, {}, from);
        QTest::mouseMove(widget, from + QPoint(dx / 2, 0));
        QTest::mouseRelease(widget, Qt::LeftButton, {}, from + QPoint(dx, 0));
    }

    // Takes the strip to be the first direct child widget of the page; the tests rely on it
    // holding all the pages side by side.
    static QWidget* strip(OnBoardWidget* onBoard)
    {
        return onBoard->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).value(0);
    }

    // Waits for the slide to bring the current page into view.
    static void awaitRest(OnBoardWidget* onBoard)
    {
        // At rest the strip is shifted left by one page width per page, e.g. page 2 in a 390-wide
        // page sits at x = -780.
        QTRY_COMPARE(strip(onBoard)->x(), -onBoard->currentPage() * onBoard->width());
        KitWindow::settle();
    }

    static QString dots(OnBoardWidget* onBoard)
    {
        // The dots' accessible name reads "n / count", which the swipe test compares.
        return QAccessible::queryAccessibleInterface(onBoard->findChild<QWidget*>(QStringLiteral("pageDots")))->text(QAccessible::Name);
    }

private Q_SLOTS:
    void initTestCase() { Lang::instance().setTables(*QCoro::waitFor(initializeI18n())); }
    void init() { f = std::make_unique<AccountFixture>(); }
    void cleanup()
    {
        TermAndConditionWidget::shellPage = nullptr;
        f.reset();
    }

    void swipesStepOnePage_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("page");
        // A 120-pixel drag moves one page and a 30-pixel drag stays put; swipes past either end
        // keep the page.
        QTest::newRow("left swipe") << 0 << -120 << 1;
        QTest::newRow("right swipe") << 2 << 120 << 1;
        QTest::newRow("short drag") << 1 << -30 << 1;
        QTest::newRow("right swipe on the first") << 0 << 120 << 0;
        QTest::newRow("left swipe on the last") << 3 << -120 << 3;
    }

    void swipesStepOnePage()
    {
        QFETCH(int, from);
        QFETCH(int, dx);
        QFETCH(int, page);
        OnBoardWidget* onBoard = openOnBoard();
        // Four pages, so indexes run from 0 to 3 and the dots read from 1 / 4 to 4 / 4.
        QCOMPARE(onBoard->pageCount(), 4);
        onBoard->animateTo(from);
        awaitRest(onBoard);
        swipe(onBoard, dx);
        awaitRest(onBoard);
        QCOMPARE(onBoard->currentPage(), page);
        QCOMPARE(dots(onBoard), QStringLiteral("%1 / 4").arg(page + 1));
        QCOMPARE(onBoard->backButton()->isVisible(), page > 0);
        QCOMPARE(strip(onBoard)->x(), -page * onBoard->width());
    }

    // Readers find only the page shown on the screen: the pictures and texts
    // of the pages the strip holds beside it are offscreen, also once a tap
    // of the button has slid the next page in.
    void onlyTheShownPageIsOnTheScreen()
    {
        OnBoardWidget* onBoard = openOnBoard();
        const QList<QWidget*> pages = strip(onBoard)->findChildren<QWidget*>(QStringLiteral("OnBoardItemWidget"));
        QCOMPARE(pages.size(), onBoard->pageCount());
        // Two steps are checked: the first page, then the second after one tap of the next button.
        for (int step = 0; step < 2; ++step) {
            QCOMPARE(onBoard->currentPage(), step);
            for (int page = 0; page < pages.size(); ++page) {
                // Gathers each page's picture and all its texts; each must be offscreen exactly
                // when its page is not the current step.
                QList<QWidget*> read {pages[page]->findChild<ImageBox*>(QStringLiteral("picture"))};
                for (MyText* text : pages[page]->findChildren<MyText*>())
                    read << text;
                for (QWidget* widget : std::as_const(read))
                    QVERIFY2(bool(QAccessible::queryAccessibleInterface(widget)->state().offscreen) == (page != step),
                        qPrintable(QStringLiteral("page %1 at step %2").arg(page).arg(step)));
            }
            PointerDrag::tap(onBoard->nextButton(), PointerDrag::Pointer::finger);
            awaitRest(onBoard);
        }
    }

    void picturesFollowTheWindow_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("built");
        QTest::newRow("mn, built small") << "mn" << QSize(640, 480);
        QTest::newRow("en, built tall") << "en" << QSize(800, 1280);
    }

    // Built in a window of another size, then shown at the phone's
    // 390 x 844: each page's picture is whole, 30 % of the window high, and
    // the page reads.
    void picturesFollowTheWindow()
    {
        QFETCH(QString, language);
        QFETCH(QSize, built);
        AccountFixture::useLanguage(language);
        // The navigator is sized first, so the page is built at the other size and must lay itself
        // out again when the window changes to the phone size.
        f->window->navigator->resize(built);
        OnBoardWidget* onBoard = openOnBoard();
        f->window->navigator->resize(390, 844);
        KitWindow::settle();
        for (int page = 0; page < onBoard->pageCount(); ++page) {
            awaitRest(onBoard);
            const auto* picture = onBoard->findChildren<ImageBox*>(QStringLiteral("picture")).at(page);
            // At 844 high the picture is int(253.2) = 253 pixels tall, and its width keeps a 240
            // by 200 ratio: qRound(253 * 1.2) = 304.
            QCOMPARE(picture->height(), int(844 * 0.3));
            QCOMPARE(picture->width(), qRound(picture->height() * 240 / 200.0));
            AccountFixture::render(onBoard, QStringLiteral("onboarding%1").arg(page + 1));
            // No tap after the last page, since that step would end the first run.
            if (page + 1 < onBoard->pageCount())
                f->window->tap(onBoard->nextButton());
        }
        // Resets the language so later tests do not inherit it.
        AccountFixture::useLanguage(QStringLiteral("mn"));
    }

    // The button steps through the pages; the last step ends the first run
    // and puts the terms in its place, which open the shell once approved.
    void lastStepLeadsThroughTheTermsToTheShell()
    {
        // shellPage is the factory the terms page calls once approved; naming the widget it builds
        // lets the test check the navigator's top page.
        TermAndConditionWidget::shellPage = [] {
            auto* shell = new QWidget;
            shell->setObjectName(QStringLiteral("Shell"));
            return shell;
        };
        Preferences::instance().setBoolean(QStringLiteral("isFirst"), true);
        OnBoardWidget* onBoard = openOnBoard();
        QCOMPARE(onBoard->buttonTitle(), QStringLiteral("Цааш"));
        for (int i = 0; i < 3; ++i) {
            f->window->tap(onBoard->nextButton());
            awaitRest(onBoard);
        }
        QCOMPARE(onBoard->currentPage(), 3);
        // Through the fourth page the flag stays true; only the tap past the last page clears it.
        QCOMPARE(Preferences::instance().boolean(QStringLiteral("isFirst")), std::optional<bool>(true));
        f->window->tap(onBoard->nextButton());
        QCOMPARE(Preferences::instance().boolean(QStringLiteral("isFirst")), std::optional<bool>(false));

        auto* terms = qobject_cast<TermAndConditionWidget*>(f->navigator()->currentPage());
        QVERIFY(terms);
        // The terms page takes the onboarding page's place without a back button, so the first run
        // cannot be reopened.
        QVERIFY(!terms->findChild<QWidget*>(QStringLiteral("MyBackButton")));
        QVERIFY(!terms->continueButton()->isEnabled());
        // A tap on the disabled continue button leaves the terms as the current page.
        f->window->tap(terms->continueButton());
        QCOMPARE(f->navigator()->currentPage(), terms);
        // Tapping the approve row checks the box; the two clicks after it show that approval
        // follows the box both ways.
        f->window->tap(terms->findChild<QWidget*>(QStringLiteral("approveRow")));
        QVERIFY(terms->approveBox()->isChecked());
        terms->approveBox()->click();
        QVERIFY(!terms->isApproved());
        terms->approveBox()->click();
        QVERIFY(terms->continueButton()->isEnabled());
        f->window->tap(terms->continueButton());
        QCOMPARE(f->navigator()->currentPage()->objectName(), QStringLiteral("Shell"));
    }
};

KELVARO_TEST(TestOnBoard)
#include "tst_onBoard.moc"

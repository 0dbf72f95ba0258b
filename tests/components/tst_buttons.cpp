/*
 * Tests the shared Button and the buttons built on it. The tests cover the keyboard-only focus
 * ring, inert buttons, ink that stays readable on the fill, long press, which parts get built,
 * borders, and inactive icon and next buttons. They also cover dialog titles, the order button's
 * width per platform, segment font fitting, title wrapping, the back button and the swinging
 * animated button. Most tests build one widget from ButtonOptions or a look struct and drive it
 * with QTest mouse and key events. They then read colours either from child views or from pixels
 * of a grabbed image. toOrderButtonWidth sets the platform back to linux after use, so later tests
 * do not inherit the platform it set.
 */
#include "components/animatedButton.h"
#include "components/button.h"
#include "components/dialogButton.h"
#include "components/myBackButton.h"
#include "components/myIconButton.h"
#include "components/myText.h"
#include "components/nextButton.h"
#include "components/segmentedControl.h"
#include "components/toOrderButton.h"
#include "kitFixture.h"
#include "platform/platform.h"
#include "testRegistry.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QVBoxLayout>

// The colour at the centre-left of a grabbed view.
static QColor fillOf(QWidget* widget)
{
    // Reads the pixel 3 px in from the left on the middle row, inside the button's fill.
    return widget->grab().toImage().pixelColor(3, widget->height() / 2);
}

class TestButtons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A focus given by the program, or kept after a tap, draws no ring; the
    // ring shows once the user moves the focus by Tab.
    void focusRingFollowsKeyboardNavigation()
    {
        KitWindow window;
        // Two equal accent buttons side by side, so that Tab has somewhere to go.
        auto* row = new QHBoxLayout(window.base);
        ButtonOptions o;
        o.title = QStringLiteral("Хадгалах");
        o.backgroundColor = Styles::accent;
        auto* first = new Button([] {}, o);
        auto* second = new Button([] {}, o);
        row->addWidget(first);
        row->addWidget(second);
        KitWindow::settle();
        // A pointer press: whatever keys earlier tests pressed no longer count.
        QTest::mouseClick(window.base, Qt::LeftButton);
        // True when the focused grab equals the grab taken after clearFocus, which means no ring
        // is drawn. It clears the focus, so each use below sets the focus again first.
        const auto plain = [](Button* button) {
            KitWindow::settle();
            const QImage shown = button->grab().toImage();
            button->clearFocus();
            const QImage unfocused = button->grab().toImage();
            return shown == unfocused;
        };
        first->setFocus(Qt::OtherFocusReason);
        QVERIFY(first->hasFocus());
        // Focus set by the program draws no ring.
        QVERIFY(plain(first));
        first->setFocus(Qt::OtherFocusReason);
        // Tab moves the focus to the second button, and its grab now differs from the unfocused
        // one: the ring shows.
        QTest::keyClick(first, Qt::Key_Tab);
        QVERIFY(second->hasFocus());
        QVERIFY(!plain(second));
        second->setFocus(Qt::OtherFocusReason);
        // A pointer tap ends keyboard navigation, so focus set afterwards again draws no ring.
        QTest::mouseClick(first, Qt::LeftButton, {}, first->rect().center());
        first->setFocus(Qt::OtherFocusReason);
        QVERIFY(plain(first));
    }

    void buttonWithoutTapIgnoresTapsButKeepsItsLook()
    {
        int longPresses = 0;
        ButtonOptions o;
        o.title = QStringLiteral("Хадгалах");
        o.backgroundColor = Styles::accent;
        o.onLongPress = [&] { ++longPresses; };
        // With a null tap the button is not tappable: neither the click nor the long hold fires
        // anything.
        Button button(nullptr, o);
        button.resize(button.sizeHint());
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::mousePress(&button, Qt::LeftButton);
        // Held past the long-press time: nothing may fire.
        QTest::qWait(600);
        QTest::mouseRelease(&button, Qt::LeftButton);
        QCOMPARE(longPresses, 0);
        QVERIFY(!button.isTappable());
        // It still draws its accent fill and the same title colour as a tappable twin, so an inert
        // button does not look disabled.
        QCOMPARE(fillOf(&button).rgb(), Styles::accent.rgb());
        const Button tappable([] {}, o);
        QCOMPARE(button.titleView()->style().color, tappable.titleView()->style().color);
    }

    void inkReadsOnItsOwnFill_data()
    {
        // Dark and accent fills force a changed ink. Dark on cream and white on accent already
        // read and stay. A transparent fill leaves the ink as given.
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("ink");
        QTest::addColumn<bool>("kept");
        QTest::newRow("muted on dark") << Styles::dark << Styles::muted << false;
        QTest::newRow("grey icon on dark") << Styles::dark << Styles::trailingIcon << false;
        QTest::newRow("muted on accent") << Styles::accent << Styles::muted << false;
        QTest::newRow("dark on cream") << Styles::cream << Styles::dark << true;
        QTest::newRow("white on accent") << Styles::accent << QColor(Qt::white) << true;
        QTest::newRow("on a clear fill the page decides") << QColor(Qt::transparent) << Styles::muted << true;
    }

    // The title and both icons stand out from the button's own opaque fill,
    // also once the fill changes; an ink that reads already stays as given.
    void inkReadsOnItsOwnFill()
    {
        QFETCH(QColor, fill);
        QFETCH(QColor, ink);
        QFETCH(bool, kept);
        ButtonOptions o;
        o.title = QStringLiteral("Хадгалах");
        o.fontColor = ink;
        o.leadingIcon = Icons::language;
        o.trailingIcon = Icons::forward;
        o.trailingIconColor = ink;
        Button button([] {}, o);
        // Setting cream first and then the row's fill checks that the ink is worked out again when
        // the fill changes.
        button.setFill(Styles::cream);
        button.setFill(fill);
        const QList<QColor> shown {button.titleView()->style().color, button.leadingView()->color(), button.trailingView()->color()};
        for (const QColor& colour : shown) {
            // The title and both icons must equal the given ink when it is kept and differ from it
            // when it is not.
            QCOMPARE(colour == ink, kept);
            // On an opaque fill, readableOn must return the shown colour unchanged, that is, the
            // ink already reads there; a clear fill has no ground to check against.
            if (fill.alpha() == 255)
                QCOMPARE(Styles::readableOn(colour, fill), colour);
        }
        // Building with the fill in the options must give the same title colour as setFill does.
        ButtonOptions filled = o;
        filled.backgroundColor = fill;
        const Button built([] {}, filled);
        QCOMPARE(built.titleView()->style().color, shown.first());
    }

    void longPressRunsInsteadOfTap()
    {
        int taps = 0, longPresses = 0;
        ButtonOptions o;
        o.title = QStringLiteral("x");
        o.onLongPress = [&] { ++longPresses; };
        Button button([&] { ++taps; }, o);
        button.resize(button.sizeHint());
        // A short click counts as one tap.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(taps, 1);
        QTest::mousePress(&button, Qt::LeftButton);
        // Held past the long-press time.
        QTest::qWait(600);
        QTest::mouseRelease(&button, Qt::LeftButton);
        // The hold fires the long press and adds no tap.
        QCOMPARE(longPresses, 1);
        QCOMPARE(taps, 1);
    }

    void contentFollowsTheOptions_data()
    {
        // With no title and no trailing icon, a leading view is built even for icon 0; with a
        // title, icon 0 builds no leading view.
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("leading");
        QTest::addColumn<int>("trailing");
        QTest::addColumn<bool>("hasLeading");
        QTest::addColumn<bool>("hasTitle");
        QTest::newRow("leading icon alone") << "" << int(Icons::language) << 0 << true << false;
        QTest::newRow("empty icon space") << "" << 0 << 0 << true << false;
        QTest::newRow("title and trailing") << "MN" << 0 << int(Icons::forward) << false << true;
    }

    void contentFollowsTheOptions()
    {
        QFETCH(QString, title);
        QFETCH(int, leading);
        QFETCH(int, trailing);
        ButtonOptions o;
        o.title = title;
        o.leadingIcon = Icon(leading);
        o.trailingIcon = Icon(trailing);
        Button button([] {}, o);
        QTEST(button.leadingView() != nullptr, "hasLeading");
        QTEST(button.titleView() != nullptr, "hasTitle");
        if (!title.isEmpty() || trailing)
            return;
        // Only the icon-only rows get here; their size hint is 44 by 44, written as 24 + 20 in
        // each direction.
        QCOMPARE(button.sizeHint(), QSize(24 + 20, 24 + 20));
    }

    void borderNeedsASolidStyle()
    {
        ButtonOptions o;
        o.title = QStringLiteral("x");
        o.borderWidth = 3;
        o.borderColor = Qt::red;
        o.backgroundColor = Qt::white;
        Button plain([] {}, o);
        plain.resize(80, 40);
        // Pixel (40, 1) lies inside the 3 px top border band. A border width and colour alone draw
        // nothing there, so it stays white.
        QCOMPARE(plain.grab().toImage().pixelColor(40, 1).rgb(), QColor(Qt::white).rgb());
        o.borderStyle = BorderStyle::solid;
        Button outlined([] {}, o);
        outlined.resize(80, 40);
        // With BorderStyle::solid the same border shows red at that pixel.
        QCOMPARE(outlined.grab().toImage().pixelColor(40, 1).rgb(), QColor(Qt::red).rgb());
    }

    void inactiveIconButtonIsMutedAndDeaf()
    {
        int taps = 0;
        IconButtonLook look;
        look.iconColor = Qt::red;
        look.isActive = false;
        look.onTap = [&] { ++taps; };
        MyIconButton button(Icons::close, look);
        button.resize(button.sizeHint());
        // While inactive, the tap is ignored and the icon shows muted instead of its given red.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(taps, 0);
        QCOMPARE(button.leadingView()->color(), Styles::muted);
        // setActive(true) brings back both the tap and the given colour.
        button.setActive(true);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(taps, 1);
        QCOMPARE(button.leadingView()->color(), QColor(Qt::red));
    }

    void nextButtonSwapsColoursWhenInactive()
    {
        int taps = 0;
        NextButton button([&] { ++taps; }, QStringLiteral("Хадгалах"), NextButtonLook {.isActive = false});
        button.resize(300, 56);
        // While inactive, taps are ignored and the title and arrow are cream on the faint fill.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(taps, 0);
        QCOMPARE(button.titleView()->style().color, Styles::cream);
        QCOMPARE(button.trailingView()->color(), Styles::cream);
        QCOMPARE(button.options().backgroundColor, Styles::faintFill);
        // Once active, the ink swaps to dark and the fill, read from pixels, becomes cream.
        button.setActive(true);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(taps, 1);
        QCOMPARE(button.titleView()->style().color, Styles::dark);
        QCOMPARE(button.trailingView()->color(), Styles::dark);
        QCOMPARE(fillOf(&button).rgb(), Styles::cream.rgb());
        // The invisible left icon balances the arrow: the title sits in the middle.
        const QRect title = button.titleView()->geometry();
        // The title's centre, mapped into button coordinates, must lie within 2 px of the button's
        // middle.
        const int centre = button.titleView()->parentWidget()->mapTo(&button, title.center()).x();
        QVERIFY(qAbs(centre - button.width() / 2) <= 2);
    }

    void dialogButtonUpperCasesItsTitle()
    {
        DialogButton button([] {}, QStringLiteral("хаах"));
        // The title is upper-cased, Cyrillic included, and the button stretches across its row.
        QCOMPARE(button.title(), QStringLiteral("ХААХ"));
        QCOMPARE(button.options().borderRadius, 8.0);
        QCOMPARE(button.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    }

    void toOrderButtonWidth_data()
    {
        // In a 1200-pixel window the desktop bar is 600 px wide and the phone bar takes the full
        // 1200 px.
        QTest::addColumn<int>("platform");
        QTest::addColumn<int>("width");
        QTest::newRow("desktop") << int(PlatformKind::windows) << 600;
        QTest::newRow("phone") << int(PlatformKind::ios) << 1200;
    }

    void toOrderButtonWidth()
    {
        QFETCH(int, platform);
        Platform::set(PlatformKind(platform));
        KitWindow window(1200, 800);
        ToOrderButton bar(QStringLiteral("Захиалах"), [] {}, 16, 16, 48, Styles::cream);
        QTEST(bar.width(), "width");
        // Sets the platform back to linux so that later tests start on the same platform.
        Platform::set(PlatformKind::linux);
    }

    void segmentsFitTheirRow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("shrunk");
        QTest::newRow("wide: the given size") << 640 << false;
        QTest::newRow("390 px: one smaller size") << 390 << true;
    }

    // A row too narrow for its titles sets them all at one smaller size,
    // each on one line; the screen check reads them whole as the test
    // leaves them.
    void segmentsFitTheirRow()
    {
        QFETCH(int, width);
        QFETCH(bool, shrunk);
        KitWindow window(width, 400);
        Styles::setGround(window.base, Styles::dark);
        auto* column = new QVBoxLayout(window.base);
        const QStringList titles {QStringLiteral("Citizen"), QStringLiteral("Company"), QStringLiteral("Individual entrepreneur"), QStringLiteral("Foreign")};
        // Four titles, one much longer than the rest, asked for at size 18.
        auto* segments = new SegmentedControl(titles, 18, [](int) {});
        column->addWidget(segments);
        column->addStretch();
        KitWindow::settle();
        const double size = segments->segment(0)->titleView()->style().size;
        // Shrunk exactly when the width is 390, and never below 10.
        QCOMPARE(size < 18, shrunk);
        QVERIFY(size >= 10);
        for (int i = 0; i < titles.size(); ++i) {
            const MyText* title = segments->segment(i)->titleView();
            // Every segment shares the first one's size and shows its whole title on one line.
            QCOMPARE(title->style().size, size);
            QCOMPARE(title->visibleLines(), QStringList {titles[i]});
        }
    }

    void titleKeepsItsWordsWhole_data()
    {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("title");
        QTest::newRow("Japanese") << QStringLiteral("アカウントをお持ちでないですか？") << QStringLiteral("新規登録");
        QTest::newRow("Mongolian") << QStringLiteral("Танд бүртгэл байхгүй юу? Энд дарж үүсгэнэ үү") << QStringLiteral("Бүртгүүлэх");
    }

    // In a row too narrow for both on one line, the text beside a button
    // wraps; the button's title stays on one line, ideographs too. The
    // screen check reads both as the test leaves them.
    void titleKeepsItsWordsWhole()
    {
        QFETCH(QString, hint);
        QFETCH(QString, title);
        KitWindow window(390, 200);
        Styles::setGround(window.base, Styles::dark);
        auto* row = new QHBoxLayout(window.base);
        // Margins of 40 px on each side leave 310 px for the text and the button.
        row->setContentsMargins(40, 0, 40, 0);
        auto* text = new MyText(hint, TextStyle {.size = 14, .color = Styles::cream});
        row->addWidget(text);
        ButtonOptions o;
        o.title = title;
        o.backgroundColor = Qt::transparent;
        o.fontColor = Styles::accentOnDark;
        o.fontSize = 14;
        o.upperCase = true;
        auto* button = new Button([] {}, o);
        row->addWidget(button);
        KitWindow::settle();
        // The hint wraps to more than one line while the upper-cased title stays on one.
        QVERIFY(text->visibleLines().size() > 1);
        QCOMPARE(button->titleView()->visibleLines(), QStringList {title.toUpper()});
    }

    void backButtonPopsTheTopPage()
    {
        KitWindow window;
        auto* page = new QWidget;
        auto* back = new MyBackButton(page);
        // The push returns a task that finishes when the page is popped.
        QCoro::Task<Navigator::Result> pushed = window.navigator->push(page);
        KitWindow::settle();
        // The back button is 56 by 56.
        QCOMPARE(back->size(), QSize(56, 56));
        // Tapping it pops the page: the push task ends with an empty Result and only the base page
        // remains.
        window.tap(back);
        QCOMPARE(finish(pushed), Navigator::Result());
        QCOMPARE(window.navigator->pageCount(), 1);
    }

    void animatedButtonSwingsBackAndForth()
    {
        int taps = 0;
        AnimatedButton button([&] { ++taps; });
        button.show();
        const ShownScreens::Guard checked(&button);
        // On the white of the dialogs and pages that hold it.
        Styles::setGround(&button, Qt::white);
        // One swing takes 1500 ms; sampling every 50 ms for 3.3 s covers more than two swings.
        QCOMPARE(button.animation().duration(), 1500);
        QElapsedTimer timer;
        timer.start();
        double highest = 0;
        bool cameBack = false;
        while (timer.elapsed() < 3300) {
            QTest::qWait(50);
            highest = qMax(highest, button.angle());
            // The angle stays between 0 and 0.1, with a tiny margin for rounding.
            QVERIFY(button.angle() >= 0.0 && button.angle() <= 0.1 + 1e-9);
            // The button counts as having come back once it falls below 0.03 after reaching above
            // 0.09.
            if (highest > 0.09 && button.angle() < 0.03)
                cameBack = true;
        }
        QVERIFY(highest > 0.09);
        QVERIFY(cameBack);
        // The animation keeps running, and a tap during it still reaches the callback.
        QCOMPARE(button.animation().state(), QAbstractAnimation::Running);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(taps, 1);
    }
};

KELVARO_TEST(TestButtons)
#include "tst_buttons.moc"

/*
 * Tests the Navigator's stack of pages and overlays through the fixture window. Each push or show
 * returns a coroutine task that completes with the value its route is closed with, or with an
 * empty Result when the route is dropped or dismissed. The tests cover replacing and clearing
 * routes, and closing by barrier tap, Escape or a downward drag of a bottom sheet. They also cover
 * closing a route from a widget inside it, and keeping the presses of one gesture away from a
 * route it opened or from rows that moved under it.
 */
#include "components/navigator.h"
#include "fakes/pointerDrag.h"
#include "kitFixture.h"
#include "testRegistry.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

// Having its own class name lets the push test check that the navigator names a pushed page after
// its class.
class SamplePage : public QWidget
{
    Q_OBJECT
};

// A content of fixed size, so barrier taps land outside it.
static QWidget* box(const QString& name, int h = 200)
{
    // Defaults to a 200×200 box.
    auto* widget = new QWidget;
    widget->setObjectName(name);
    widget->setFixedSize(200, h);
    return widget;
}

class TestNavigator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pushCompletesWithThePoppedValue()
    {
        // Pushing makes the page current and hides the base; popping with a value completes the
        // push's task with that value and shows the base again.
        KitWindow window;
        auto* page = new SamplePage;
        QCoro::Task<Navigator::Result> pushed = window.navigator->push(page);
        QCOMPARE(page->objectName(), QStringLiteral("SamplePage"));
        QCOMPARE(window.navigator->currentPage(), page);
        QVERIFY(!window.base->isVisible());
        window.navigator->pop(QStringLiteral("refreshData"));
        QCOMPARE(finish(pushed), Navigator::Result(QStringLiteral("refreshData")));
        QCOMPARE(window.navigator->currentPage(), window.base);
        QVERIFY(window.base->isVisible());
    }

    void replaceAndRemoveAllCompleteTheRoutesTheyDrop()
    {
        KitWindow window;
        // pushReplacement completes the replaced route's task with the given value; the page count
        // is then 2, the base and second.
        QCoro::Task<Navigator::Result> first = window.navigator->push(box(QStringLiteral("first")));
        QCoro::Task<Navigator::Result> second = window.navigator->pushReplacement(box(QStringLiteral("second")), QStringLiteral("replaced"));
        QCOMPARE(finish(first), Navigator::Result(QStringLiteral("replaced")));
        QCOMPARE(window.navigator->pageCount(), 2);
        QCoro::Task<Navigator::Result> sheet = window.navigator->showBottomSheet(box(QStringLiteral("sheet")), {});
        // pushAndRemoveAll drops both the page and the sheet, completing their tasks with an empty
        // Result, and leaves shell as the only route, which canPop and maybePop both refuse to
        // close.
        QCoro::Task<Navigator::Result> shell = window.navigator->pushAndRemoveAll(box(QStringLiteral("shell")));
        QCOMPARE(finish(second), Navigator::Result());
        QCOMPARE(finish(sheet), Navigator::Result());
        QCOMPARE(window.navigator->routeCount(), 1);
        QCOMPARE(window.navigator->topRoute()->objectName(), QStringLiteral("shell"));
        QVERIFY(!window.navigator->canPop());
        QVERIFY(!window.navigator->maybePop());
        // A plain pop still closes that last route and completes its task with an empty Result.
        window.navigator->pop();
        QCOMPARE(finish(shell), Navigator::Result());
    }

    void barrierTapDismissesOnlyWhenAllowed_data()
    {
        QTest::addColumn<bool>("dismissible");
        QTest::newRow("dismissible") << true;
        QTest::newRow("not dismissible") << false;
    }

    void barrierTapDismissesOnlyWhenAllowed()
    {
        QFETCH(bool, dismissible);
        KitWindow window;
        QCoro::Task<Navigator::Result> dialog = window.navigator->showDialog(box(QStringLiteral("dialog")), dismissible);
        // The corner at (5,5) lies outside the 200 px box, so this is a barrier tap: only the
        // dismissible dialog closes, and the locked one is then closed through closeRouteOf with a
        // value.
        window.tapAt(QPoint(5, 5));
        QCOMPARE(window.navigator->overlayCount(), dismissible ? 0 : 1);
        if (!dismissible)
            window.navigator->closeRouteOf(window.find<QWidget>(QStringLiteral("dialog")), QStringLiteral("success"));
        QCOMPARE(finish(dialog), dismissible ? Navigator::Result() : Navigator::Result(QStringLiteral("success")));
    }

    void tapInsideTheBoxDoesNotDismiss()
    {
        KitWindow window;
        QCoro::Task<Navigator::Result> dialog = window.navigator->showDialog(box(QStringLiteral("dialog")), true);
        // A tap on the box itself must leave the dismissible dialog open.
        window.tap(window.find<QWidget>(QStringLiteral("dialog")));
        QCOMPARE(window.navigator->overlayCount(), 1);
        window.navigator->pop(QStringLiteral("no"));
        QCOMPARE(finish(dialog), Navigator::Result(QStringLiteral("no")));
    }

    // The presses of the gesture that opened a route reach nothing in it: a
    // double click, or a run of finger taps a person makes however long it
    // lasts, leaves the control under it in the new route untouched, and a
    // tap after the gesture reaches it.
    void gestureThatOpensARouteStaysOutOfIt_data()
    {
        QTest::addColumn<bool>("page");
        QTest::addColumn<bool>("finger");
        QTest::addColumn<int>("taps");
        QTest::addColumn<int>("gap");
        QTest::newRow("dialog, mouse") << false << false << 2 << 0;
        QTest::newRow("dialog, finger") << false << true << 2 << 0;
        QTest::newRow("page, mouse") << true << false << 2 << 0;
        QTest::newRow("page, finger") << true << true << 2 << 0;
        QTest::newRow("dialog, four taps 300 ms apart") << false << true << 4 << 300;
        QTest::newRow("page, three taps 250 ms apart") << true << true << 3 << 250;
    }

    void gestureThatOpensARouteStaysOutOfIt()
    {
        QFETCH(bool, page);
        QFETCH(bool, finger);
        QFETCH(int, taps);
        QFETCH(int, gap);
        KitWindow window;
        // The opener fills the base, so a press at the centre reaches it while no route is open;
        // each click builds a route whose button counts answers.
        auto* opener = new QPushButton(QStringLiteral("Нээх"), window.base);
        opener->setGeometry(window.base->rect());
        opener->show();
        // The vector keeps every opened route's task alive to the end of the test, and its size
        // counts how many routes opened.
        std::vector<QCoro::Task<Navigator::Result>> routes;
        int answers = 0;
        connect(opener, &QPushButton::clicked, this, [&] {
            QWidget* content = page ? new QWidget : box(QStringLiteral("question"));
            auto* answer = new QPushButton(QStringLiteral("Тийм"));
            connect(answer, &QPushButton::clicked, this, [&answers] { ++answers; });
            (new QVBoxLayout(content))->addWidget(answer);
            routes.push_back(page ? window.navigator->push(content) : window.navigator->showDialog(content));
        });
        const QPoint centre = window.navigator->rect().center();
        const auto tap = [&] {
            if (finger)
                PointerDrag::tap(window.navigator.get(), centre, PointerDrag::Pointer::finger);
            else
                QTest::mouseClick(window.navigator->windowHandle(), Qt::LeftButton, {}, centre);
            KitWindow::settle();
        };
        // A finger run is taps gap ms apart, for example four taps 300 ms apart; the mouse case is
        // one double click.
        if (finger) {
            tap();
            for (int later = 1; later < taps; ++later) {
                QTest::qWait(gap);
                tap();
            }
        } else {
            QTest::mouseDClick(window.navigator->windowHandle(), Qt::LeftButton, {}, centre);
            KitWindow::settle();
        }
        // However long the run, exactly one route opened and its button took no press.
        QCOMPARE(routes.size(), size_t(1));
        QCOMPARE(answers, 0);

        // Only the finger run waits for its gesture to end before the next tap is meant to count.
        if (finger)
            PointerDrag::waitOutTheGesture();
        tap();
        QCOMPARE(answers, 1);
        QCOMPARE(routes.size(), size_t(1));
    }

    // A run of taps at one spot stays on the row it began on: once its first
    // tap took that row off and the next moved in under the finger, the rest
    // of the run reaches nothing, and a tap after a pause does. A row that
    // stays takes every tap of the run; a quick tap at another spot is a
    // gesture of its own.
    void runOfTapsStaysOnTheRowItBeganOn_data()
    {
        QTest::addColumn<PointerDrag::Pointer>("pointer");
        QTest::addColumn<bool>("takesOff");
        QTest::addColumn<int>("taps");
        QTest::addColumn<int>("secondRow");
        // Taps each row had, and whether it is still there, after the run.
        QTest::addColumn<QList<int>>("counted");
        QTest::addColumn<QList<bool>>("left");
        for (const auto& [pointer, name] : { std::pair(PointerDrag::Pointer::finger, "finger"), std::pair(PointerDrag::Pointer::mouse, "mouse") }) {
            QTest::addRow("%s, double tap takes its row off", name)
                << pointer << true << 2 << 0 << QList<int> { 1, 0, 0 } << QList<bool> { false, true, true };
            QTest::addRow("%s, four taps take their row off", name)
                << pointer << true << 4 << 0 << QList<int> { 1, 0, 0 } << QList<bool> { false, true, true };
            QTest::addRow("%s, double tap on a row that stays", name)
                << pointer << false << 2 << 0 << QList<int> { 2, 0, 0 } << QList<bool> { true, true, true };
            QTest::addRow("%s, a quick tap on the next row", name)
                << pointer << false << 2 << 1 << QList<int> { 1, 1, 0 } << QList<bool> { true, true, true };
        }
    }

    void runOfTapsStaysOnTheRowItBeganOn()
    {
        QFETCH(PointerDrag::Pointer, pointer);
        QFETCH(bool, takesOff);
        QFETCH(int, taps);
        QFETCH(int, secondRow);
        QFETCH(QList<int>, counted);
        QFETCH(QList<bool>, left);
        KitWindow window;
        auto* column = new QVBoxLayout(window.base);
        QList<int> tapped(3, 0);
        // A QPointer turns null once its row is deleted, so the list later shows which rows are
        // still there.
        QList<QPointer<QPushButton>> rows;
        for (int i = 0; i < 3; ++i) {
            auto* row = new QPushButton(QStringLiteral("Мөр %1").arg(i + 1));
            row->setFixedHeight(80);
            // With takesOff each click schedules its row for deletion, so the row below moves up
            // under the same spot.
            connect(row, &QPushButton::clicked, this, [&tapped, row, i, takesOff] {
                ++tapped[i];
                if (takesOff)
                    row->deleteLater();
            });
            column->addWidget(row);
            rows.append(row);
        }
        column->addStretch();
        KitWindow::settle();
        // Row centres are mapped into the navigator's coordinates, where the taps are sent.
        const auto spotOf = [&](int i) { return rows[i]->mapTo(window.navigator.get(), rows[i]->rect().center()); };
        const auto tapAt = [&](QPoint spot) {
            PointerDrag::tap(window.navigator.get(), spot, pointer);
            KitWindow::settle();
        };
        const QPoint firstSpot = spotOf(0);
        tapAt(firstSpot);
        // Later taps come 250 ms apart at the first spot, or 150 ms apart at the next row's spot.
        // For a double tap that takes row 0 off, row 1 moves under the first spot and the second
        // tap must reach nothing, giving counts {1, 0, 0} and rows left {false, true, true}.
        for (int tap = 1; tap < taps; ++tap) {
            QTest::qWait(secondRow ? 150 : 250);
            tapAt(secondRow ? spotOf(secondRow) : firstSpot);
        }
        QCOMPARE(tapped, counted);
        QList<bool> shown;
        for (const QPointer<QPushButton>& row : rows)
            shown.append(bool(row));
        QCOMPARE(shown, left);

        PointerDrag::waitOutTheGesture();
        tapAt(firstSpot);
        // After the pause the first spot holds the first row still there: row 1 when row 0 was
        // taken off, otherwise row 0, and that row gains exactly one tap.
        const int next = int(left.indexOf(true));
        QCOMPARE(tapped[next], counted[next] + 1);
    }

    void closeRouteOfClosesThatRouteAlone()
    {
        KitWindow window;
        QCoro::Task<Navigator::Result> lower = window.navigator->showDialog(box(QStringLiteral("lower")), false);
        QCoro::Task<Navigator::Result> upper = window.navigator->showDialog(box(QStringLiteral("upper")), false);
        // A button made a child of the lower dialog stands for a control inside that route.
        auto* button = new QPushButton(window.find<QWidget>(QStringLiteral("lower")));
        // closeRouteOf closes the route holding the given widget, here the lower dialog, and
        // leaves the upper one on top.
        QVERIFY(window.navigator->closeRouteOf(button, QStringLiteral("yes")));
        QCOMPARE(finish(lower), Navigator::Result(QStringLiteral("yes")));
        QCOMPARE(window.navigator->topRoute()->objectName(), QStringLiteral("upper"));
        // A widget that belongs to no route closes nothing and yields false.
        QWidget stray;
        QVERIFY(!window.navigator->closeRouteOf(&stray));
        window.navigator->pop();
        QCOMPARE(finish(upper), Navigator::Result());
    }

    void escapeClosesDismissibleOverlaysAndPages()
    {
        KitWindow window;
        QCoro::Task<Navigator::Result> page = window.navigator->push(box(QStringLiteral("page")));
        QCoro::Task<Navigator::Result> locked = window.navigator->showDialog(box(QStringLiteral("locked")), false);
        // Escape leaves the locked dialog open; once it is popped, Escape closes the page with an
        // empty Result, and on the base alone it leaves the page count at 1.
        QTest::keyClick(window.navigator.get(), Qt::Key_Escape);
        QCOMPARE(window.navigator->overlayCount(), 1);
        window.navigator->pop();
        QTest::keyClick(window.navigator.get(), Qt::Key_Escape);
        KitWindow::settle();
        QCOMPARE(finish(page), Navigator::Result());
        QTest::keyClick(window.navigator.get(), Qt::Key_Escape);
        QCOMPARE(window.navigator->pageCount(), 1);
        // The locked dialog was closed by the pop without a value, so its task holds an empty
        // Result.
        QCOMPARE(finish(locked), Navigator::Result());
    }

    void backKeyAndTapOutsideAreSeparateSwitches_data()
    {
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<bool>("dismissible");
        QTest::addColumn<bool>("backKeyCloses");
        QTest::addColumn<bool>("escapeCloses");
        // Each case runs once for a dialog and once for a sheet.
        for (const bool sheet : { false, true }) {
            const char* kind = sheet ? "sheet" : "dialog";
            QTest::addRow("%s closed by either", kind) << sheet << true << false << true;
            QTest::addRow("%s closed by neither", kind) << sheet << false << false << false;
            QTest::addRow("%s closed by the back key alone", kind) << sheet << false << true << true;
        }
    }

    // The back key closes what a tap outside closes, and what it alone is
    // let close, with nothing; a tap outside leaves the latter open.
    void backKeyAndTapOutsideAreSeparateSwitches()
    {
        QFETCH(bool, sheet);
        QFETCH(bool, dismissible);
        QFETCH(bool, backKeyCloses);
        QFETCH(bool, escapeCloses);
        KitWindow window;
        Navigator::SheetOptions options;
        options.dismissible = dismissible;
        // closes lets the back key close the overlay on its own, while likeTapOutside makes it
        // close exactly when a tap outside would.
        options.backKey = backKeyCloses ? Navigator::BackKey::closes : Navigator::BackKey::likeTapOutside;
        QCoro::Task<Navigator::Result> shown = sheet
            ? window.navigator->showBottomSheet(box(QStringLiteral("overlay")), options)
            : window.navigator->showDialog(box(QStringLiteral("overlay")), dismissible, options.backKey);
        // For an overlay that is not dismissible, a tap outside must leave it open in every case.
        if (!dismissible) {
            window.tapAt(QPoint(5, 5));
            QCOMPARE(window.navigator->overlayCount(), 1);
        }
        // Escape is the key press sent for the back key; when it does not close the overlay,
        // closeRouteOf closes it with a value instead.
        QTest::keyClick(window.navigator.get(), Qt::Key_Escape);
        QCOMPARE(window.navigator->overlayCount(), escapeCloses ? 0 : 1);
        if (!escapeCloses)
            window.navigator->closeRouteOf(window.find<QWidget>(QStringLiteral("overlay")), QStringLiteral("success"));
        QCOMPARE(finish(shown), escapeCloses ? Navigator::Result() : Navigator::Result(QStringLiteral("success")));
    }

    void sheetDraggedDownFarCloses_data()
    {
        QTest::addColumn<int>("drag");
        QTest::addColumn<bool>("closed");
        QTest::newRow("short drag springs back") << 40 << false;
        QTest::newRow("long drag closes") << 150 << true;
    }

    void sheetDraggedDownFarCloses()
    {
        QFETCH(int, drag);
        QFETCH(bool, closed);
        KitWindow window;
        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("sheet"));
        auto* layout = new QVBoxLayout(content);
        auto* handle = new QLabel(QStringLiteral("handle"));
        layout->addWidget(handle);
        content->setFixedHeight(300);
        QCoro::Task<Navigator::Result> sheet = window.navigator->showBottomSheet(content, {});
        KitWindow::settle();
        // At rest the 300 px sheet sits flush with the navigator's bottom edge.
        QCOMPARE(content->geometry().bottom(), window.navigator->height() - 1);
        const QPoint start = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, start);
        // The move is built by hand so that it carries the held left button in its button state.
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(0, drag)), handle->mapToGlobal(QPointF(start + QPoint(0, drag))),
            Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(handle, &move);
        // Mid-drag the sheet's top has moved below its resting line.
        QVERIFY(content->geometry().top() > window.navigator->height() - 300);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(0, drag));
        KitWindow::settle();
        // A 40 px drag springs back to the bottom edge and a 150 px drag closes the sheet,
        // completing its task with an empty Result.
        QCOMPARE(window.navigator->overlayCount(), closed ? 0 : 1);
        if (!closed) {
            QCOMPARE(content->geometry().bottom(), window.navigator->height() - 1);
            window.navigator->pop(QStringLiteral("kept"));
        }
        QCOMPARE(finish(sheet), closed ? Navigator::Result() : Navigator::Result(QStringLiteral("kept")));
    }
};

KELVARO_TEST(TestNavigator)
#include "tst_navigator.moc"

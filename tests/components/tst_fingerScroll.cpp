#include "components/dateWheel.h"
#include "components/fingerScroll.h"
#include "components/inkTile.h"
#include "components/myText.h"
#include "components/refreshFrame.h"
#include "fakes/pointerDrag.h"
#include "kitFixture.h"
#include "testRegistry.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using Pointer = PointerDrag::Pointer;

// A column of 30 tappable rows of 50 px, each counting its taps and long presses.
static QWidget* tappableRows(QList<int>& taps, QList<int>& longPresses)
{
    auto* rows = new QWidget;
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    taps = QList<int>(30, 0);
    longPresses = QList<int>(30, 0);
    for (int i = 0; i < 30; ++i) {
        auto* tile = new InkTile;
        tile->setObjectName(QStringLiteral("row%1").arg(i));
        tile->setFixedHeight(50);
        tile->setOnTap([&taps, i] { ++taps[i]; });
        tile->setOnLongPress([&longPresses, i] { ++longPresses[i]; });
        (new QVBoxLayout(tile))->addWidget(new MyText(QStringLiteral("Мөр %1").arg(i + 1)));
        column->addWidget(tile);
    }
    return rows;
}

class TestFingerScroll : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A drag from a row scrolls the list and goes on once let go; the row
    // takes neither a tap nor a long press from it, also when held a while
    // before moving. A tap on a row is that row's at once.
    void listFollowsADragAndKeepsItsTaps_data()
    {
        QTest::addColumn<Pointer>("pointer");
        QTest::addColumn<bool>("pullable");
        QTest::addColumn<int>("held");
        // The mouse rows last: QTest's mouse leaves the button down in Qt's
        // eyes when the scroller takes its release, and a finger after it
        // would move without a press.
        QTest::newRow("finger, pull-to-refresh list") << Pointer::finger << true << 0;
        QTest::newRow("finger, plain list") << Pointer::finger << false << 0;
        QTest::newRow("finger held, then dragged") << Pointer::finger << true << 400;
        QTest::newRow("mouse, pull-to-refresh list") << Pointer::mouse << true << 0;
        QTest::newRow("mouse, plain list") << Pointer::mouse << false << 0;
    }

    void listFollowsADragAndKeepsItsTaps()
    {
        QFETCH(Pointer, pointer);
        QFETCH(bool, pullable);
        QFETCH(int, held);
        KitWindow window(400, 600);
        QList<int> taps;
        QList<int> longPresses;
        int refreshes = 0;
        QScrollArea* area = nullptr;
        if (pullable) {
            auto* frame = new RefreshFrame(tappableRows(taps, longPresses), [&refreshes]() -> QCoro::Task<void> {
                ++refreshes;
                co_return;
            });
            area = frame->scrollArea();
            (new QVBoxLayout(window.base))->addWidget(frame);
        } else {
            area = new QScrollArea;
            area->setWidgetResizable(true);
            area->setWidget(tappableRows(taps, longPresses));
            followFinger(area);
            (new QVBoxLayout(window.base))->addWidget(area);
        }
        KitWindow::settle();
        QWidget* viewport = area->viewport();
        QScrollBar* bar = area->verticalScrollBar();

        auto* second = window.find<InkTile>(QStringLiteral("row1"));
        PointerDrag::tap(second, second->rect().center(), pointer);
        QTRY_COMPARE(taps[1], 1);

        // Rows cover the whole view: the drag starts on one.
        PointerDrag drag(viewport, QPoint(viewport->width() / 2, viewport->height() - 60), pointer);
        QTest::qWait(held);
        drag.moveBy(QPoint(0, -240));
        drag.release();
        const int letGo = bar->value();
        QVERIFY2(letGo >= 200, qPrintable(QString::number(letGo)));
        QTRY_VERIFY(bar->value() > letGo);
        // Past the time a row held still would take for a long press.
        QTest::qWait(600);
        KitWindow::settle();
        QList<int> tappedOnce(30, 0);
        tappedOnce[1] = 1;
        QCOMPARE(taps, tappedOnce);
        QCOMPARE(longPresses, QList<int>(30, 0));
        QCOMPARE(refreshes, 0);
    }

    // A date wheel among the rows turns with a drag on it, and the list
    // stays where it is; a drag from a row still scrolls the list.
    void wheelAmongTheRowsTakesItsOwnDrag_data()
    {
        QTest::addColumn<Pointer>("pointer");
        QTest::newRow("finger") << Pointer::finger;
        QTest::newRow("mouse") << Pointer::mouse;
    }

    void wheelAmongTheRowsTakesItsOwnDrag()
    {
        QFETCH(Pointer, pointer);
        KitWindow window(400, 600);
        QList<int> taps;
        QList<int> longPresses;
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        auto* wheel = new DateWheel(QStringLiteral("Өдөр"), 1, 31);
        wheel->setValue(10);
        column->addWidget(wheel);
        column->addWidget(tappableRows(taps, longPresses));
        auto* area = new QScrollArea;
        area->setWidgetResizable(true);
        area->setWidget(content);
        followFinger(area);
        (new QVBoxLayout(window.base))->addWidget(area);
        KitWindow::settle();
        QScrollBar* bar = area->verticalScrollBar();

        PointerDrag::drag(wheel, wheel->rect().center(), QPoint(0, -80), pointer);
        KitWindow::settle();
        QCOMPARE(wheel->value(), 12);
        QCOMPARE(bar->value(), 0);

        PointerDrag::waitOutTheGesture();
        QWidget* viewport = area->viewport();
        PointerDrag::drag(viewport, QPoint(viewport->width() / 2, viewport->height() - 60), QPoint(0, -240), pointer);
        QTRY_VERIFY(bar->value() >= 200);
        QCOMPARE(wheel->value(), 12);
        QCOMPARE(taps, QList<int>(30, 0));
    }
};

KELVARO_TEST(TestFingerScroll)
#include "tst_fingerScroll.moc"

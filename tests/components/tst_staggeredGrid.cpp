/*
 * Checks StaggeredGridLayout, which puts each box under the column that is currently shortest and
 * reports the height of the tallest column. The expected rectangles assume 8-pixel margins and
 * 8-pixel gaps. HalfAsHigh answers heightForWidth itself. CountedBox records each time its height
 * is asked, so the tests can see which items the layout measures again after a reorder, a removal,
 * an addition, a visibility change or a hint change. The hold test registers a hold predicate and
 * a placed callback, then calls resume so that the deferred placing can run.
 */
#include "components/staggeredGridLayout.h"
#include "testRegistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTest>
#include <QWidget>

// A box with a layout of its own that is half as high as it is wide.
class HalfAsHigh : public QWidget
{
public:
    HalfAsHigh()
    {
        // The inner row layout would report a height of its own; the override below has to win
        // over it.
        auto* row = new QHBoxLayout(this);
        row->addWidget(new QLabel(QStringLiteral("Зайрмаг")));
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width / 2; }
};

// A box that counts how often its height is asked.
class CountedBox : public QWidget
{
public:
    explicit CountedBox(int height)
        : m_height(height)
    {
        // Keeping its size when hidden lets a hidden box hold its slot in the grid. Setting
        // heightForWidth in the policy makes the layout ask for the box's height at a given width.
        QSizePolicy keepsPlace = sizePolicy();
        keepsPlace.setRetainSizeWhenHidden(true);
        keepsPlace.setHeightForWidth(true);
        setSizePolicy(keepsPlace);
    }

    void setHeight(int height)
    {
        // updateGeometry marks the hint as changed, so the layout asks this box again on the next
        // placing.
        m_height = height;
        updateGeometry();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int) const override
    {
        // The count goes up on every call, including calls made through a const box, which is why
        // asked is mutable.
        ++asked;
        return m_height;
    }

    mutable int asked = 0;

private:
    int m_height;
};

class TestStaggeredGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each box goes under the shortest column, leftmost of equals.
    void placesInTheShortestColumn_data()
    {
        // Trace of the two-column row: 100 goes left, since equal columns go leftmost, and 50 goes
        // right. The right column's next y is 8 + 50 + 8 = 66 and the left's is 116, so 30 goes
        // right at 66. The right's next y is then 104, still below 116, so 80 goes right as well
        // and ends at 184; adding the bottom margin gives 192.
        QTest::addColumn<int>("columns");
        QTest::addColumn<QList<int>>("heights");
        QTest::addColumn<QList<QRect>>("expected");
        QTest::addColumn<int>("gridHeight");
        // 400 wide, two columns: (400 - 24) / 2 = 188 each.
        QTest::newRow("two columns") << 2 << QList<int>({ 100, 50, 30, 80 })
                                     << QList<QRect>({ QRect(8, 8, 188, 100), QRect(204, 8, 188, 50), QRect(204, 66, 188, 30),
                                            QRect(204, 104, 188, 80) })
                                     << 192;
        // One column spans 400 - 16 = 384, and heights 10 and 20 give 8 + 10 + 8 + 20 + 8 = 54.
        QTest::newRow("one column") << 1 << QList<int>({ 10, 20 }) << QList<QRect>({ QRect(8, 8, 384, 10), QRect(8, 26, 384, 20) }) << 54;
        // A column count of 0 is placed as a single column.
        QTest::newRow("no column counts as one") << 0 << QList<int>({ 10 }) << QList<QRect>({ QRect(8, 8, 384, 10) }) << 26;
        // With no boxes the grid still reports a height of 8.
        QTest::newRow("empty") << 3 << QList<int>() << QList<QRect>() << 8;
    }

    void placesInTheShortestColumn()
    {
        QFETCH(int, columns);
        QFETCH(QList<int>, heights);
        QFETCH(QList<QRect>, expected);
        QFETCH(int, gridHeight);
        QWidget grid;
        auto* layout = new StaggeredGridLayout(&grid);
        layout->setColumnCount(columns);
        QList<QWidget*> boxes;
        for (int height : heights) {
            auto* box = new QWidget(&grid);
            box->setFixedHeight(height);
            layout->addWidget(box);
            boxes.append(box);
        }
        // The height asked for first is the height the grid is then given, as a parent layout
        // would do.
        QCOMPARE(layout->heightForWidth(400), gridHeight);
        layout->setGeometry(QRect(0, 0, 400, gridHeight));
        for (qsizetype i = 0; i < boxes.size(); ++i)
            QCOMPARE(boxes[i]->geometry(), expected[i]);
    }

    // The widget's own answer counts, not its layout's.
    void widgetsOwnHeightForWidthCounts()
    {
        QWidget grid;
        auto* layout = new StaggeredGridLayout(&grid);
        layout->setColumnCount(2);
        auto* box = new HalfAsHigh;
        layout->addWidget(box);
        // A column of 188 gives 188 / 2 = 94, so the grid is 8 + 94 + 8 = 110 high.
        QCOMPARE(layout->heightForWidth(400), 8 + 94 + 8);
        layout->setGeometry(QRect(0, 0, 400, 110));
        QCOMPARE(box->geometry(), QRect(8, 8, 188, 94));
    }

    // Moving, adding, taking or showing items asks only the items that may
    // have changed; a box whose hint changed is asked again and moves the rest.
    void heightsAreAskedAgainOnlyWhenTheyMayChange()
    {
        QWidget grid;
        auto* layout = new StaggeredGridLayout(&grid);
        QList<CountedBox*> boxes;
        for (int height : { 10, 20, 30 }) {
            boxes.append(new CountedBox(height));
            layout->addWidget(boxes.last());
        }
        const auto place = [&] { layout->setGeometry(QRect(0, 0, 400, layout->heightForWidth(400))); };
        // Returns each box's count since the last call and resets it, so each check sees only the
        // latest placing.
        const auto asked = [&] {
            QList<int> counts;
            for (CountedBox* box : boxes) {
                counts.append(box->asked);
                box->asked = 0;
            }
            return counts;
        };
        place();
        // The first placing measures each box exactly once.
        QCOMPARE(asked(), QList<int>({ 1, 1, 1 }));

        layout->reorder({ boxes[2], boxes[0], boxes[1] });
        layout->deleteItemWidget(boxes.takeAt(1));
        boxes.append(new CountedBox(40));
        layout->addItemWidget(boxes.last());
        layout->setItemVisible(boxes.last(), true);
        layout->setItemVisible(boxes[0], false);
        // Placed now: 30, 10 (hidden, keeping its place), 40.
        place();
        // Only the box of 10, whose visibility changed, and the new box of 40 are measured again;
        // the box of 30 only moved and is not asked.
        QCOMPARE(asked(), QList<int>({ 1, 0, 1 }));
        // The hidden box still takes its slot, right under the box of 30.
        QCOMPARE(boxes[0]->geometry(), QRect(8, 8 + 30 + 8, 384, 10));
        QCOMPARE(boxes[2]->geometry(), QRect(8, 8 + 30 + 8 + 10 + 8, 384, 40));

        boxes[0]->setHeight(5);
        place();
        // Once one box's hint changes, all three are measured again, and the box of 40 moves up by
        // 5.
        QCOMPARE(asked(), QList<int>({ 1, 1, 1 }));
        QCOMPARE(boxes[0]->geometry(), QRect(8, 8 + 30 + 8, 384, 5));
        QCOMPARE(boxes[2]->geometry(), QRect(8, 8 + 30 + 8 + 5 + 8, 384, 40));
    }

    // While held, a change moves no item: one taken off leaves its room,
    // one added has none until the placing resumes.
    void heldItemsKeepTheirPlaces()
    {
        QWidget grid;
        auto* layout = new StaggeredGridLayout(&grid);
        bool held = false;
        int placings = 0;
        // The predicate reads held by reference, so changing the local later changes what the
        // layout sees.
        layout->setHold([&held] { return held; });
        layout->setOnPlaced([&placings] { ++placings; });
        QList<CountedBox*> boxes;
        for (int height : { 10, 20 }) {
            boxes.append(new CountedBox(height));
            layout->addItemWidget(boxes.last());
            layout->setItemVisible(boxes.last(), true);
        }
        const auto place = [&] { layout->setGeometry(QRect(0, 0, 400, layout->heightForWidth(400))); };
        place();
        // The box of 10 sits at y 8, so the box of 20 starts at 8 + 10 + 8 = 26.
        QCOMPARE(boxes[1]->geometry(), QRect(8, 26, 384, 20));

        held = true;
        layout->deleteItemWidget(boxes.takeFirst());
        auto* added = new CountedBox(30);
        layout->addItemWidget(added);
        place();
        // Only the placing made before the hold ran the callback; the held placing did not.
        QCOMPARE(placings, 1);
        // The box of 20 stays at y 26, and the deleted box's room is left empty.
        QCOMPARE(boxes[0]->geometry(), QRect(8, 26, 384, 20));
        // The added box has no geometry yet.
        QVERIFY(added->geometry().isEmpty());

        // Resuming while the predicate still returns true does nothing.
        layout->resume();
        QCOMPARE(placings, 1);
        held = false;
        layout->resume();
        // With the hold released, resume places once: the box of 20 moves up to y 8, and the added
        // box of 30 goes under it at 8 + 20 + 8 = 36.
        QCOMPARE(placings, 2);
        QCOMPARE(boxes[0]->geometry(), QRect(8, 8, 384, 20));
        QCOMPARE(added->geometry(), QRect(8, 36, 384, 30));
        // A further resume, with nothing waiting, places nothing.
        layout->resume();
        QCOMPARE(placings, 2);
    }

    void narrowWidthsGiveEmptyColumns()
    {
        QWidget grid;
        auto* layout = new StaggeredGridLayout(&grid);
        layout->setColumnCount(3);
        auto* box = new QWidget(&grid);
        box->setFixedHeight(10);
        layout->addWidget(box);
        // A width of 10 cannot hold the margins and gaps for three columns, so the box gets a
        // width of 0 instead of a negative one.
        layout->setGeometry(QRect(0, 0, 10, 100));
        QCOMPARE(box->width(), 0);
    }
};

KELVARO_TEST(TestStaggeredGrid)
#include "tst_staggeredGrid.moc"

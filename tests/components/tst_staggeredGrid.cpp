#include "components/staggeredGridLayout.h"
#include "testRegistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTest>
#include <QWidget>

Q_DECLARE_METATYPE(QList<int>)
Q_DECLARE_METATYPE(QList<QRect>)

// A box with a layout of its own that is half as high as it is wide.
class HalfAsHigh : public QWidget
{
public:
    HalfAsHigh()
    {
        auto* row = new QHBoxLayout(this);
        row->addWidget(new QLabel(QStringLiteral("Зайрмаг")));
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width / 2; }
};

class TestStaggeredGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each box goes under the shortest column, leftmost of equals.
    void placesInTheShortestColumn_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QList<int>>("heights");
        QTest::addColumn<QList<QRect>>("expected");
        QTest::addColumn<int>("gridHeight");
        // 400 wide, two columns: (400 - 24) / 2 = 188 each.
        QTest::newRow("two columns") << 2 << QList<int>({ 100, 50, 30, 80 })
                                     << QList<QRect>({ QRect(8, 8, 188, 100), QRect(204, 8, 188, 50), QRect(204, 66, 188, 30),
                                            QRect(204, 104, 188, 80) })
                                     << 192;
        QTest::newRow("one column") << 1 << QList<int>({ 10, 20 }) << QList<QRect>({ QRect(8, 8, 384, 10), QRect(8, 26, 384, 20) }) << 54;
        QTest::newRow("no column counts as one") << 0 << QList<int>({ 10 }) << QList<QRect>({ QRect(8, 8, 384, 10) }) << 26;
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
        QCOMPARE(layout->heightForWidth(400), 8 + 94 + 8);
        layout->setGeometry(QRect(0, 0, 400, 110));
        QCOMPARE(box->geometry(), QRect(8, 8, 188, 94));
    }

    void narrowWidthsGiveEmptyColumns()
    {
        QWidget grid;
        auto* layout = new StaggeredGridLayout(&grid);
        layout->setColumnCount(3);
        auto* box = new QWidget(&grid);
        box->setFixedHeight(10);
        layout->addWidget(box);
        layout->setGeometry(QRect(0, 0, 10, 100));
        QCOMPARE(box->width(), 0);
    }
};

KELVARO_TEST(TestStaggeredGrid)
#include "tst_staggeredGrid.moc"

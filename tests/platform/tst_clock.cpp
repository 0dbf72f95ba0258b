/*
 * Measures real elapsed time around Clock::sleep and requires every wait to last at least the time
 * asked. The waits run back to back, so each later one starts right after the previous timer
 * fired.
 */
#include "platform/clock.h"
#include "testRegistry.h"

#include <QElapsedTimer>
#include <QTest>
#include <qcoro/qcorotask.h>

class TestClock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Waits in a row start just after a timer boundary, where a coarse
    // timer rounds its next timeout down.
    void waitsLastAtLeastTheirDuration_data()
    {
        QTest::addColumn<int>("milliseconds");
        QTest::addColumn<int>("repeats");
        QTest::newRow("dialog close") << 250 << 4;
        QTest::newRow("short steps") << 100 << 8;
        QTest::newRow("service restart") << 1000 << 2;
    }

    void waitsLastAtLeastTheirDuration()
    {
        QFETCH(int, milliseconds);
        QFETCH(int, repeats);
        // Comparing in nanoseconds keeps a wait that ends a fraction of a millisecond early from
        // passing: 249.6 ms against 250 ms fails.
        const std::chrono::nanoseconds asked = std::chrono::milliseconds(milliseconds);
        for (int i = 0; i < repeats; ++i) {
            QElapsedTimer elapsed;
            elapsed.start();
            QCoro::waitFor(Clock::instance().sleep(std::chrono::milliseconds(milliseconds)));
            const qint64 took = elapsed.nsecsElapsed();
            QVERIFY2(took >= asked.count(), qPrintable(QStringLiteral("wait %1 took %2 ns").arg(i).arg(took)));
        }
    }
};

KELVARO_TEST(TestClock)
#include "tst_clock.moc"

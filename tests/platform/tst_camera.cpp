/*
 * Checks the camera wrapper on a machine with no video input, and the rule that picks which input
 * a reader opens first. The first test skips itself when any input is listed, then drives every
 * call and expects each one to do nothing or report failure. The second feeds position lists
 * straight into Camera::firstInput and compares the index it picks.
 */
#include "platform/camera.h"
#include "testRegistry.h"

#include <QMediaDevices>
#include <QTest>

// This machine lists no video input: the camera opens nothing, takes no
// picture and never fails loudly. Readers open the back camera first.
class TestCamera : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutAnInputNothingOpens()
    {
        // Without this skip the negative checks below would fail on any machine that has a camera.
        if (!QMediaDevices::videoInputs().isEmpty())
            QSKIP("a video input is present");
        Camera camera;
        QVERIFY(!Camera::isAvailable());
        QVERIFY(!camera.start());
        QVERIFY(!camera.isActive());
        QVERIFY(!camera.hasTorch());
        // setTorch returns nothing to check; the test only requires that it runs without an input.
        camera.setTorch(true);
        QVERIFY(!camera.flip());
        QCOMPARE(QCoro::waitFor(camera.capture(QStringLiteral("/tmp/none.jpg"))), std::nullopt);
        camera.stop();
    }

    void readersStartOnTheBackCamera_data()
    {
        QTest::addColumn<QList<QCameraDevice::Position>>("positions");
        QTest::addColumn<int>("first");
        using P = QCameraDevice::Position;
        // The expected index is the first back-facing entry, or 0 when none faces back or the list
        // is empty: front, back, back gives 1, not 2.
        QTest::newRow("none") << QList<P> {} << 0;
        QTest::newRow("front then back") << QList<P> { P::FrontFace, P::BackFace } << 1;
        QTest::newRow("unknown only") << QList<P> { P::UnspecifiedPosition } << 0;
        QTest::newRow("two back") << QList<P> { P::FrontFace, P::BackFace, P::BackFace } << 1;
    }

    void readersStartOnTheBackCamera()
    {
        QFETCH(QList<QCameraDevice::Position>, positions);
        QTEST(Camera::firstInput(positions), "first");
    }
};

KELVARO_TEST(TestCamera)
#include "tst_camera.moc"

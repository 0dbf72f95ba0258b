#include "platform/camera.h"
#include "testRegistry.h"

#include <QMediaDevices>
#include <QTest>

// This machine lists no video input: the camera opens nothing, takes no
// picture and never fails loudly.
class TestCamera : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutAnInputNothingOpens()
    {
        if (!QMediaDevices::videoInputs().isEmpty())
            QSKIP("a video input is present");
        Camera camera;
        QVERIFY(!Camera::isAvailable());
        QVERIFY(!camera.start());
        QVERIFY(!camera.isActive());
        QVERIFY(!camera.hasTorch());
        camera.setTorch(true);
        QVERIFY(!camera.flip());
        QCOMPARE(QCoro::waitFor(camera.capture(QStringLiteral("/tmp/none.jpg"))), std::nullopt);
        camera.stop();
    }
};

KELVARO_TEST(TestCamera)
#include "tst_camera.moc"

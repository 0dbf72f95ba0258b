#pragma once

#include "platform/latch.h"

#include <QCamera>
#include <QHash>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QObject>
#include <QVideoSink>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

// One video input of Qt Multimedia: a stream of frames for a page to paint
// or a reader to decode, a torch and a flip where the device has them, and
// a still picture taken to a file.
class Camera : public QObject
{
    Q_OBJECT
public:
    explicit Camera(QObject* parent = nullptr);
    ~Camera() override;

    // The machine lists at least one video input.
    static bool isAvailable();
    // The input a reader opens first: the first back camera, else the first.
    static int firstInput(const QList<QCameraDevice::Position>& positions);

    // Opens the current input; false when there is none or it fails to open.
    bool start();
    void stop();
    bool isActive() const { return m_camera && m_camera->isActive(); }

    bool hasTorch() const;
    void setTorch(bool on);
    // Moves to the next input (front and back); false with one input or none.
    bool flip();

    // Takes a picture into file; nothing when the camera is off or fails.
    QCoro::Task<std::optional<QString>> capture(QString file);

Q_SIGNALS:
    void frame(const QVideoFrame& frame);
    void failed(const QString& message);

private:
    void open(int device);
    void settleCapture(int id, const std::optional<QString>& file);

    QMediaCaptureSession m_session;
    QVideoSink m_sink;
    QImageCapture m_capture;
    std::unique_ptr<QCamera> m_camera;
    int m_device = 0;
    QHash<int, std::shared_ptr<Pending<std::optional<QString>>>> m_captures;
};

/*
 * Wraps one Qt Multimedia camera in a capture session that passes frames to a sink, emitted as
 * frame, and stills to an image capture. open builds the QCamera lazily from the device index.
 * Each still capture stores a Pending under its capture id, and the saved or error signal settles
 * it, resuming the waiting coroutine with the file or nothing.
 */
#include "platform/camera.h"

#include <QMediaDevices>
#include <algorithm>

Camera::Camera(QObject* parent)
    : QObject(parent)
{
    m_session.setVideoSink(&m_sink);
    m_session.setImageCapture(&m_capture);
    connect(&m_sink, &QVideoSink::videoFrameChanged, this, &Camera::frame);
    connect(&m_capture, &QImageCapture::imageSaved, this, [this](int id, const QString& file) { settleCapture(id, file); });
    connect(&m_capture, &QImageCapture::errorOccurred, this,
        [this](int id, QImageCapture::Error, const QString&) { settleCapture(id, std::nullopt); });
    QList<QCameraDevice::Position> positions;
    for (const QCameraDevice& input : QMediaDevices::videoInputs())
        positions.append(input.position());
    m_device = firstInput(positions);
}

int Camera::firstInput(const QList<QCameraDevice::Position>& positions)
{
    // indexOf gives -1 when there is no back camera, and max turns that into 0. Positions
    // {FrontFace, BackFace} give 1.
    return std::max(0, int(positions.indexOf(QCameraDevice::BackFace)));
}

void Camera::settleCapture(int id, const std::optional<QString>& file)
{
    // take removes the entry before settling, so a later signal with the same id finds nothing.
    if (const std::shared_ptr<Pending<std::optional<QString>>> pending = m_captures.take(id))
        pending->settle(file);
}

// A capture still out when the camera goes gives nothing.
Camera::~Camera()
{
    for (const std::shared_ptr<Pending<std::optional<QString>>>& pending : std::exchange(m_captures, {}))
        pending->settle(std::nullopt);
}

bool Camera::isAvailable()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

void Camera::open(int device)
{
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    m_camera.reset();
    if (inputs.isEmpty())
        return;
    // The modulo wraps the index, so with two inputs flip's 1 + 1 becomes 0.
    m_device = device % int(inputs.size());
    m_camera = std::make_unique<QCamera>(inputs.at(m_device));
    connect(m_camera.get(), &QCamera::errorOccurred, this, [this](QCamera::Error, const QString& message) { Q_EMIT failed(message); });
    m_session.setCamera(m_camera.get());
}

bool Camera::start()
{
    if (!m_camera)
        open(m_device);
    if (!m_camera)
        return false;
    m_camera->start();
    return m_camera->error() == QCamera::NoError;
}

void Camera::stop()
{
    if (m_camera)
        m_camera->stop();
}

bool Camera::hasTorch() const
{
    return m_camera && m_camera->isTorchModeSupported(QCamera::TorchOn);
}

void Camera::setTorch(bool on)
{
    if (hasTorch())
        m_camera->setTorchMode(on ? QCamera::TorchOn : QCamera::TorchOff);
}

bool Camera::flip()
{
    if (QMediaDevices::videoInputs().size() < 2)
        return false;
    // Remembered because open replaces the camera with a stopped one.
    const bool wasActive = isActive();
    open(m_device + 1);
    if (wasActive)
        start();
    return true;
}

QCoro::Task<std::optional<QString>> Camera::capture(QString file)
{
    if (!isActive() || !m_capture.isReadyForCapture())
        co_return std::nullopt;
    const int id = m_capture.captureToFile(file);
    if (id < 0)
        co_return std::nullopt;
    auto pending = std::make_shared<Pending<std::optional<QString>>>();
    m_captures.insert(id, pending);
    co_return co_await Pending<std::optional<QString>>::wait(std::move(pending));
}

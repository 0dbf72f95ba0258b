#include "platform/camera.h"

#include <QMediaDevices>
#include <qcoro/qcorosignal.h>

Camera::Camera(QObject* parent)
    : QObject(parent)
{
    m_session.setVideoSink(&m_sink);
    m_session.setImageCapture(&m_capture);
    connect(&m_sink, &QVideoSink::videoFrameChanged, this, &Camera::frame);
    connect(&m_capture, &QImageCapture::imageSaved, this, [this](int id, const QString& file) { Q_EMIT captured(id, file); });
    connect(&m_capture, &QImageCapture::errorOccurred, this,
        [this](int id, QImageCapture::Error, const QString&) { Q_EMIT captured(id, std::nullopt); });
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
    const QPointer<Camera> self(this);
    const int id = m_capture.captureToFile(file);
    if (id < 0)
        co_return std::nullopt;
    while (true) {
        const auto [done, saved] = co_await qCoro(this, &Camera::captured);
        if (!self)
            co_return std::nullopt;
        if (done == id)
            co_return saved;
    }
}

/*
 * Covers the active window with the camera's live picture, a cancel button and a shutter, and
 * turns the finished signal into the result of take. Frames are painted letterboxed on black. The
 * shutter saves a timestamped JPEG in the app data folder. Cancel, a camera failure or a finished
 * shot each end the wait.
 */
#include "platform/capturePage.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <qcoro/qcorosignal.h>

CapturePage::CapturePage(QWidget* parent)
    : QWidget(parent)
    , m_shutter(new QPushButton(QStringLiteral("●")))
{
    setObjectName(QStringLiteral("CapturePage"));
    setAccessibleName(QStringLiteral("Camera"));
    auto* column = new QVBoxLayout(this);
    column->addStretch();
    auto* row = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("✕"));
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    m_shutter->setObjectName(QStringLiteral("shutter"));
    m_shutter->setAccessibleName(QStringLiteral("Take picture"));
    row->addWidget(cancel);
    row->addStretch();
    row->addWidget(m_shutter);
    column->addLayout(row);
    connect(cancel, &QPushButton::clicked, this, [this] { Q_EMIT finished(std::nullopt); });
    connect(m_shutter, &QPushButton::clicked, this, [this] { shoot(); });
    connect(&m_camera, &Camera::frame, this, [this](const QVideoFrame& frame) {
        m_frame = frame.toImage();
        update();
    });
    connect(&m_camera, &Camera::failed, this, [this] { Q_EMIT finished(std::nullopt); });
}

void CapturePage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_frame.isNull())
        return;
    // A 640×480 frame in an 800×400 page scales to 533×400 and starts at x 133, y 0.
    const QSize fitted = m_frame.size().scaled(size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted), m_frame);
}

QCoro::Task<void> CapturePage::shoot()
{
    const QPointer<CapturePage> self(this);
    // Disabled so that a second press cannot start another capture while one is out.
    m_shutter->setEnabled(false);
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    folder.mkpath(QStringLiteral("."));
    const QString file = folder.filePath(QStringLiteral("camera-%1.jpg").arg(QDateTime::currentMSecsSinceEpoch()));
    const std::optional<QString> taken = co_await m_camera.capture(file);
    // The page may be gone once the capture settles, and then nothing is emitted.
    if (self)
        Q_EMIT finished(taken);
}

QCoro::Task<std::optional<QString>> CapturePage::take()
{
    auto page = std::make_unique<CapturePage>(QApplication::activeWindow());
    // When the camera cannot start, no page is shown and the unique_ptr deletes it.
    if (!page->m_camera.start())
        co_return std::nullopt;
    if (QWidget* window = page->parentWidget())
        page->setGeometry(window->rect());
    page->show();
    page->raise();
    const std::optional<QString> file = co_await qCoro(page.get(), &CapturePage::finished);
    page->m_camera.stop();
    co_return file;
}

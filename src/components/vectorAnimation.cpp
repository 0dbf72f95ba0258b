#include "components/vectorAnimation.h"

#include <QPainter>
#include <QSvgRenderer>
#include <utility>

static constexpr int frameMs = 1000 / 30;

// The renderer's own frame timer would run from loading on, shown or not:
// it gets no frame rate, and the view's timer runs while it is shown. The
// document takes its frame from the time it is drawn.
VectorAnimation::VectorAnimation(const QString& asset, QSize size, QWidget* parent)
    : QWidget(parent)
    , m_renderer(new QSvgRenderer(this))
    , m_asset(asset)
    , m_size(size)
    , m_frames(this)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(size);
    m_renderer->setFramesPerSecond(0);
    m_frames.setInterval(frameMs);
    connect(&m_frames, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

QSvgRenderer* VectorAnimation::renderer() const
{
    if (!std::exchange(m_loaded, true))
        m_renderer->load(m_asset);
    return m_renderer;
}

void VectorAnimation::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer()->render(&painter, rect());
}

void VectorAnimation::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (renderer()->animated())
        m_frames.start();
}

void VectorAnimation::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_frames.stop();
}

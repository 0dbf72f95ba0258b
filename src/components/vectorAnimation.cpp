#include "components/vectorAnimation.h"

#include <QPainter>
#include <QSvgRenderer>

VectorAnimation::VectorAnimation(const QString& asset, QSize size, QWidget* parent)
    : QWidget(parent)
    , m_renderer(new QSvgRenderer(asset, this))
    , m_size(size)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(size);
    m_renderer->setFramesPerSecond(30);
    connect(m_renderer, &QSvgRenderer::repaintNeeded, this, qOverload<>(&QWidget::update));
}

void VectorAnimation::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_renderer->render(&painter, rect());
}

/*
 * Animates a bar with no known end. A timer runs only while the widget is shown and steps a phase
 * through 60 positions, repainting each time. Each paint fills the faint track first and then the
 * solid segment at the phase's offset.
 */
#include "components/runningProgressBar.h"

#include "core/styles.h"

#include <QPainter>

static constexpr int runningSteps = 60;

RunningProgressBar::RunningProgressBar(const QColor& color, QWidget* parent)
    : QWidget(parent)
    , m_color(color)
{
    setObjectName(QStringLiteral("RunningProgressBar"));
    // At 25 ms a step over 60 steps, one sweep across takes 1.5 s.
    m_timer.setInterval(25);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_phase = (m_phase + 1) % runningSteps;
        update();
    });
}

void RunningProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Styles::withOpacity(m_color, 0.4));
    const double segment = width() * 0.4;
    // The segment moves from -segment at phase 0, just off the left edge, to short of the right
    // edge; with width 100, the segment is 40 and phase 30 gives 140*30/60-40 = 30.
    const double start = (width() + segment) * m_phase / runningSteps - segment;
    painter.fillRect(QRectF(start, 0, segment, height()), m_color);
}

void RunningProgressBar::showEvent(QShowEvent*)
{
    m_timer.start();
}

void RunningProgressBar::hideEvent(QHideEvent*)
{
    m_timer.stop();
}

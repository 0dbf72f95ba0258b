/*
 * Animates confetti whose positions are worked out in closed form from elapsed time, not stepped
 * frame by frame. start builds the pieces from a seeded generator and starts a 16 ms timer; each
 * tick passes the clock's seconds to setElapsed, and paintEvent places each piece through
 * positionAt. Because a position depends only on time, setElapsed can jump the burst to any
 * moment. stop clears the pieces, so nothing is drawn until the next start.
 */
#include "components/confettiBurst.h"

#include "core/styles.h"

#include <QPainter>
#include <QRandomGenerator>
#include <cmath>
#include <numbers>

namespace {

constexpr double gravity = 420;
constexpr double drag = 0.35;
constexpr int frameMs = 16;

QList<QColor> confettiColors()
{
    return { Styles::accent, Styles::cream, Styles::officeBlue, QColor::fromRgba(0xFF7BC67B), QColor::fromRgba(0xFFFFD54F),
        QColor::fromRgba(0xFFE57373) };
}

}

ConfettiBurst::ConfettiBurst(int count, QWidget* parent)
    : QWidget(parent)
    , m_count(count)
{
    setObjectName(QStringLiteral("confetti"));
    // Mouse events go through to whatever lies beneath the burst.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    m_frames.setInterval(frameMs);
    connect(&m_frames, &QTimer::timeout, this, [this] { setElapsed(m_clock.elapsed() / 1000.0); });
}

void ConfettiBurst::start()
{
    // One seed per view: the same burst each time it is drawn.
    QRandomGenerator random(quintptr(m_count) * 7919u);
    const QList<QColor> colors = confettiColors();
    m_pieces.clear();
    // The seed depends on the count alone, so every start, and every burst of the same count,
    // launches the same pieces.
    for (int i = 0; i < m_count; ++i) {
        // Angle covers the full circle and speed lies in 150 to 600 px/s; spin runs from -360 to
        // 360 degrees per second and size from 6 to 12 px, while colours cycle by index.
        const double angle = random.bounded(2 * std::numbers::pi);
        const double speed = 150 + random.bounded(450.0);
        m_pieces.append(Piece {QPointF(std::cos(angle) * speed, std::sin(angle) * speed), colors[i % colors.size()],
            random.bounded(720.0) - 360, 6 + random.bounded(6.0)});
    }
    m_elapsed = 0;
    m_clock.start();
    m_frames.start();
    update();
}

void ConfettiBurst::stop()
{
    m_frames.stop();
    m_pieces.clear();
    update();
}

void ConfettiBurst::setElapsed(double seconds)
{
    m_elapsed = seconds;
    update();
}

// Flight with air drag on the launch speed and gravity pulling down.
QPointF ConfettiBurst::positionAt(const Piece& piece) const
{
    const double t = m_elapsed;
    // Travel under exponential drag with rate drag*4 = 1.4: after 1 s a piece has moved (1 -
    // e^-1.4)/1.4, about 0.54 of its launch speed, and it never exceeds 1/1.4, about 0.71.
    const double flown = (1 - std::exp(-drag * t * 4)) / (drag * 4);
    // The fall term is 0.5*420*0.3*t², i.e. 63 px after 1 s and 252 px after 2 s, measured from
    // the top centre.
    return QPointF(width() / 2.0, 0) + piece.velocity * flown + QPointF(0, 0.5 * gravity * t * t * 0.3);
}

void ConfettiBurst::paintEvent(QPaintEvent*)
{
    if (m_pieces.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const Piece& piece : std::as_const(m_pieces)) {
        const QPointF at = positionAt(piece);
        // A 20 px margin keeps pieces that still show partly at an edge; pieces further out are
        // skipped.
        if (!rect().adjusted(-20, -20, 20, 20).contains(at.toPoint()))
            continue;
        painter.save();
        painter.translate(at);
        painter.rotate(piece.spin * m_elapsed);
        painter.setBrush(piece.color);
        // A strip twice as wide as tall, centred on the piece's position and turned by its spin.
        painter.drawRect(QRectF(-piece.size / 2, -piece.size / 4, piece.size, piece.size / 2));
        painter.restore();
    }
}

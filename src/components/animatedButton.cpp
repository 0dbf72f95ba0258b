/*
 * Paints a rounded cream box holding a logo and a fixed label, rotated about the widget's centre
 * by an angle that a QVariantAnimation drives between 0 and 0.1 radians. Each finished run flips
 * the direction and starts again while the button is visible, so the box rocks back and forth.
 * Hiding stops the animation and showing starts it again. sizeHint reserves room for the box at
 * its widest turn, so painting at any angle in that range stays inside the widget.
 */
#include "components/animatedButton.h"

#include "components/kitAccessibility.h"
#include "components/myText.h"
#include "core/styles.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

static const QString animatedButtonText = QStringLiteral("Хялбар бүртгэл");

static TextStyle animatedButtonStyle()
{
    return TextStyle {.weight = 500, .size = 14, .color = Styles::muted, .letterSpacing = 0.4, .alignment = Qt::AlignCenter};
}

AnimatedButton::AnimatedButton(std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent)
    , m_logo(QStringLiteral(":/assets/images/ebarimt.png"))
{
    setObjectName(QStringLiteral("AnimatedButton"));
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(animatedButtonText);
    setCursor(Qt::PointingHandCursor);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(0.1);
    m_animation.setDuration(1500);
    m_animation.setEasingCurve(QEasingCurve::Linear);
    // Each animation step stores the angle and repaints; nothing else sets m_angle.
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_angle = value.toDouble();
        update();
    });
    // Repeat with reverse: each run turns the direction round.
    connect(&m_animation, &QVariantAnimation::finished, this, [this] {
        m_animation.setDirection(m_animation.direction() == QAbstractAnimation::Forward ? QAbstractAnimation::Backward
                                                                                         : QAbstractAnimation::Forward);
        // A button that is hidden when a run ends is not restarted; showEvent starts it again.
        if (isVisible())
            m_animation.start();
    });
    // The handler is moved into the lambda; an empty one makes a click do nothing.
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSizeF AnimatedButton::boxSize() const
{
    const QSizeF text = MyText::size(animatedButtonText, animatedButtonStyle());
    // Width is 20 padding, the 25 logo, an 8 gap, the text and 20 padding; height is 8 above and
    // below the taller of the logo and the text.
    return {20 + 25 + 8 + text.width() + 20, 8 + qMax(25.0, text.height()) + 8};
}

QSize AnimatedButton::sizeHint() const
{
    // Room for the box's corners at the widest angle.
    const QSizeF box = boxSize();
    const double turn = 0.1;
    // The bounding box of the box turned by 0.1 rad: for 200 by 41, cos is about 0.995 and sin
    // about 0.0998, so w is about 203.1 and h about 60.8, giving 206 by 63 after ceil and the 2
    // extra pixels.
    const double w = box.width() * std::cos(turn) + box.height() * std::sin(turn);
    const double h = box.width() * std::sin(turn) + box.height() * std::cos(turn);
    return {int(std::ceil(w)) + 2, int(std::ceil(h)) + 2};
}

void AnimatedButton::showEvent(QShowEvent* event)
{
    QAbstractButton::showEvent(event);
    // Starts only when not already running, so a repeated show does not rewind the swing.
    if (m_animation.state() != QAbstractAnimation::Running)
        m_animation.start();
}

// A hidden button wakes nobody.
void AnimatedButton::hideEvent(QHideEvent* event)
{
    QAbstractButton::hideEvent(event);
    m_animation.stop();
}

void AnimatedButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF box = boxSize();
    // The origin moves to the centre so the rotation turns the box about it; the frame is then
    // laid out centred on the origin.
    painter.translate(width() / 2.0, height() / 2.0);
    // m_angle is in radians, while QPainter::rotate takes degrees.
    painter.rotate(qRadiansToDegrees(m_angle));
    const QRectF frame(-box.width() / 2, -box.height() / 2, box.width(), box.height());
    const QPainterPath shape = roundedPath(frame, Corners::all(4));
    painter.fillPath(shape, Styles::cream);
    // The pressed shade is laid over the fill.
    if (isDown())
        painter.fillPath(shape, QColor(0, 0, 0, 31));
    if (KitAccessibility::showsFocusRing(this))
        KitAccessibility::paintFocusRing(painter, frame, 4);
    // The logo is 25 square, 20 in from the box's left edge and centred vertically on the origin.
    const QRectF logo(frame.left() + 20, -12.5, 25, 25);
    painter.drawPixmap(logo, m_logo, m_logo.rect());
    const TextStyle style = animatedButtonStyle();
    painter.setFont(style.font());
    painter.setPen(style.color);
    // The text is centred in the space between the gap after the logo and the right padding.
    painter.drawText(QRectF(logo.right() + 8, frame.top(), frame.right() - 20 - logo.right() - 8, frame.height()), Qt::AlignCenter,
        animatedButtonText);
}

/*
 * A checkable button drawn as a rounded track and knob, whose colour and position follow a 0-to-1
 * slide. Clicks only report the opposite value through onChanged; only setValue changes the state.
 */
#include "components/toggleSwitch.h"

#include <QPainter>
#include <QVariantAnimation>

static const QColor switchOnColor = QColor::fromRgb(0x34, 0xC7, 0x59);
static const QColor switchOffColor = QColor::fromRgb(0xE9, 0xE9, 0xEA);

ToggleSwitch::ToggleSwitch(const QString& name, bool value, std::function<void(bool)> onChanged, QWidget* parent)
    : QAbstractButton(parent)
    , m_onChanged(std::move(onChanged))
    , m_slide(new QVariantAnimation(this))
    , m_onColor(switchOnColor)
{
    setObjectName(name);
    setCheckable(true);
    setChecked(value);
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    m_slide->setDuration(200);
    m_slide->setStartValue(0.0);
    m_slide->setEndValue(1.0);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    m_slide->setCurrentTime(value ? m_slide->duration() : 0);
    connect(m_slide, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void ToggleSwitch::setValue(bool value)
{
    // Does nothing when the value is unchanged, so repeated calls never restart the slide.
    if (value == isChecked())
        return;
    setChecked(value);
    m_slide->setDirection(value ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    m_slide->start();
}

void ToggleSwitch::setOnColor(const QColor& color)
{
    m_onColor = color;
    update();
}

void ToggleSwitch::nextCheckState()
{
    // Replaces the default toggle, so a click leaves isChecked as it was and the owner decides
    // through setValue.
    if (m_onChanged)
        m_onChanged(!isChecked());
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    // Outside an animation, the value is the checked state: 0 when off, 1 when on.
    const double at = m_slide->state() == QAbstractAnimation::Running ? m_slide->currentValue().toDouble() : (isChecked() ? 1.0 : 0.0);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = switchOffColor;
    // Each channel is blended linearly; at 0.5, red is halfway between the two colours.
    fill.setRedF(switchOffColor.redF() + (m_onColor.redF() - switchOffColor.redF()) * at);
    fill.setGreenF(switchOffColor.greenF() + (m_onColor.greenF() - switchOffColor.greenF()) * at);
    fill.setBlueF(switchOffColor.blueF() + (m_onColor.blueF() - switchOffColor.blueF()) * at);
    if (!isEnabled())
        fill.setAlphaF(0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const double knob = track.height() - 4;
    // On the 51x31 hint the track is 50x30 and the knob is 26, so x runs from 2.5 to 22.5.
    const double x = track.left() + 2 + (track.width() - knob - 4) * at;
    painter.setBrush(QColor(0, 0, 0, 30));
    // A faint dark copy drawn one pixel lower serves as the knob's shadow.
    painter.drawEllipse(QRectF(x, track.top() + 3, knob, knob));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

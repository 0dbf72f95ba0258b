/*
 * A numeric wheel whose value is always clamped to its range. setValue and setMaximum change it
 * silently, while turn, used by the wheel, drag and arrow-key handlers, also calls onTurned, but
 * only when the clamped value really moved. Each change refreshes the accessible description and
 * sends a value-change event. Painting centres the value in a shaded 36 px band, with fading
 * neighbours above and below.
 */
#include "components/dateWheel.h"

#include "components/fingerScroll.h"
#include "core/styles.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>

static constexpr int wheelRowHeight = 36;

DateWheel::DateWheel(const QString& name, int minimum, int maximum, QWidget* parent)
    : QWidget(parent)
    , m_name(name)
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_value(minimum)
{
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(name);
    updateAccessibleValue();
    keepOwnDrags(this);
}

void DateWheel::setValue(int value)
{
    m_value = qBound(m_minimum, value, m_maximum);
    updateAccessibleValue();
    update();
}

void DateWheel::setMaximum(int maximum)
{
    // A maximum below the current value pulls the value down through setValue, without calling
    // onTurned.
    m_maximum = maximum;
    setValue(m_value);
}

void DateWheel::turn(int steps)
{
    const int before = m_value;
    setValue(m_value + steps);
    // Comparing with the old value means pushing past either end reports nothing.
    if (m_value != before && m_onTurned)
        m_onTurned(m_value);
}

void DateWheel::updateAccessibleValue()
{
    setAccessibleDescription(QString::number(m_value));
    QAccessibleValueChangeEvent event(this, m_value);
    QAccessible::updateAccessibility(&event);
}

QList<QRect> DateWheel::paintedInk() const
{
    QFont font = this->font();
    font.setPixelSize(20);
    const QRect row(0, height() / 2 - wheelRowHeight / 2, width(), wheelRowHeight);
    // Uses the same font and middle row as paintEvent, so the reported ink is the centred
    // two-digit text, e.g. 7 as "07".
    return {QFontMetrics(font).boundingRect(row, Qt::AlignCenter, QString::number(m_value).rightJustified(2, u'0'))};
}

void DateWheel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int middle = height() / 2;
    painter.fillRect(QRect(4, middle - wheelRowHeight / 2, width() - 8, wheelRowHeight), QColor(0, 0, 0, 15));
    QFont font = this->font();
    font.setPixelSize(20);
    painter.setFont(font);
    // Rows drawn on each side of the middle: a height of 200 gives 200/36 = 5, /2 = 2, +1 = 3.
    const int rows = height() / wheelRowHeight / 2 + 1;
    for (int offset = -rows; offset <= rows; ++offset) {
        const int shown = m_value + offset;
        if (shown < m_minimum || shown > m_maximum)
            continue;
        QColor color = Styles::dark;
        // Alpha is 1 in the middle, 0.40 one row away and 0.25 two rows away, never below 0.15.
        color.setAlphaF(offset == 0 ? 1.0 : qMax(0.15, 0.55 - 0.15 * qAbs(offset)));
        painter.setPen(color);
        const QRect row(0, middle - wheelRowHeight / 2 + offset * wheelRowHeight, width(), wheelRowHeight);
        painter.drawText(row, Qt::AlignCenter, QString::number(shown).rightJustified(2, u'0'));
    }
}

void DateWheel::wheelEvent(QWheelEvent* event)
{
    // Partial deltas from fine-grained wheels accumulate and turn once per 120 units, keeping the
    // rest: 200 gives one step with 80 left; scrolling up lowers the value.
    m_wheelRest += event->angleDelta().y();
    const int steps = m_wheelRest / 120;
    m_wheelRest -= steps * 120;
    if (steps)
        turn(-steps);
    event->accept();
}

void DateWheel::mousePressEvent(QMouseEvent* event)
{
    m_dragY = event->position().toPoint().y();
}

void DateWheel::mouseMoveEvent(QMouseEvent* event)
{
    const int y = event->position().toPoint().y();
    // Only whole rows count, and m_dragY moves by those rows alone, so the leftover carries into
    // the next move; dragging up raises the value.
    const int steps = (m_dragY - y) / wheelRowHeight;
    if (!steps)
        return;
    m_dragY -= steps * wheelRowHeight;
    turn(steps);
}

void DateWheel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up)
        turn(-1);
    else if (event->key() == Qt::Key_Down)
        turn(1);
    else
        QWidget::keyPressEvent(event);
}

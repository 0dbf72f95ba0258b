/*
 * Draws a date cell as up to three text lines, each centred in an equal slot of a rounded box
 * inset 3 px from the widget, and adds a focus ring when KitAccessibility asks for one. lines,
 * lineSlots and paintedInk use the same texts and slots, so the reported ink matches what is
 * painted. A mouse release inside the cell, or an activation key, calls onTap with the cell's
 * date; without onTap the cell takes no focus and presses do nothing.
 */
#include "components/dateWidget.h"

#include "components/kitAccessibility.h"
#include "core/utils.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

DateWidget::DateWidget(const QDateTime& date, const TextStyle& monthStyle, const TextStyle& dateStyle, const TextStyle& dayStyle,
    const QColor& background, double width, std::function<void(const QDateTime&)> onTap, bool isMonth, QWidget* parent)
    : QWidget(parent)
    , m_date(date)
    , m_monthStyle(monthStyle)
    , m_dateStyle(dateStyle)
    , m_dayStyle(dayStyle)
    , m_background(background)
    , m_onTap(std::move(onTap))
    , m_isMonth(isMonth)
{
    setObjectName(QStringLiteral("DateWidget"));
    setFocusPolicy(m_onTap ? Qt::TabFocus : Qt::NoFocus);
    // The 6 extra pixels are the box's 3 px inset on each side: a width of 60 gives a 66 px wide
    // cell.
    setFixedSize(int(width) + 6, 82);
}

void DateWidget::setLook(const QColor& background, const TextStyle& monthStyle, const TextStyle& dateStyle, const TextStyle& dayStyle)
{
    m_background = background;
    m_monthStyle = monthStyle;
    m_dateStyle = dateStyle;
    m_dayStyle = dayStyle;
    update();
}

// Month and weekday names come from the locale of the current language.
QStringList DateWidget::lines() const
{
    const QLocale locale(Utils::language);
    // "MMM" is the locale's short month name, shown in upper case.
    const QString month = locale.toString(m_date.date(), QStringLiteral("MMM")).toUpper();
    if (m_isMonth)
        return {month};
    return {month, QString::number(m_date.date().day()), locale.toString(m_date.date(), QStringLiteral("ddd")).toUpper()};
}

QRectF DateWidget::box() const
{
    return QRectF(rect()).adjusted(3, 3, -3, -3);
}

// Each line's slot and style, top to bottom.
QList<std::pair<QRectF, TextStyle>> DateWidget::lineSlots() const
{
    const QRectF inner = box().adjusted(8, 8, -8, -8);
    const qsizetype count = lines().size();
    // Styles go to lines by index, so a month-only cell uses just the month style.
    const QList<TextStyle> styles {m_monthStyle, m_dateStyle, m_dayStyle};
    // With three lines, the 82 px cell gives a 76 px box, 60 px inside its padding, and so 20 px
    // slots.
    const double slot = inner.height() / count;
    QList<std::pair<QRectF, TextStyle>> all;
    for (qsizetype i = 0; i < count; ++i)
        all.append({QRectF(inner.left(), inner.top() + i * slot, inner.width(), slot), styles[i]});
    return all;
}

// A name too wide for the cell ("12-Р САР" at 20) goes on two lines.
static constexpr int lineFlags = Qt::AlignCenter | Qt::TextWordWrap;

QList<QRect> DateWidget::paintedInk() const
{
    const QStringList texts = lines();
    const auto all = lineSlots();
    QList<QRect> ink;
    for (qsizetype i = 0; i < all.size(); ++i)
        ink.append(QFontMetricsF(all[i].second.font()).boundingRect(all[i].first, lineFlags, texts[i]).toAlignedRect());
    return ink;
}

void DateWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(box(), Corners::all(8)), m_background);
    const QStringList texts = lines();
    const auto all = lineSlots();
    for (qsizetype i = 0; i < all.size(); ++i) {
        painter.setFont(all[i].second.font());
        painter.setPen(all[i].second.color);
        painter.drawText(all[i].first, lineFlags, texts[i]);
    }
    if (KitAccessibility::showsFocusRing(this))
        KitAccessibility::paintFocusRing(painter, box(), 8);
}

void DateWidget::addAccessibleState(QAccessible::State& state) const
{
    // Always reported as checkable; checked follows the mark last set.
    state.checkable = true;
    state.checked = m_marked;
}

void DateWidget::press()
{
    if (m_onTap)
        m_onTap(m_date);
}

void DateWidget::keyPressEvent(QKeyEvent* event)
{
    // Activation keys press only when there is a tap action; other keys go to the base class.
    if (m_onTap && KitAccessibility::isActivation(event))
        press();
    else
        QWidget::keyPressEvent(event);
}

void DateWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // The press counts only if the release lands inside the cell, so dragging off before releasing
    // cancels it.
    if (rect().contains(event->position().toPoint()))
        press();
}

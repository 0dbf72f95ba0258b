/*
 * A pressable row. A mouse press paints a dark overlay, a release inside the row calls the tap
 * handler, and holding for 500 ms calls the long-press handler instead. Keyboard activation and
 * the accessibility press both go through press. accessibleText joins the visible child texts
 * except the live one.
 */
#include "components/inkTile.h"

#include "components/kitAccessibility.h"
#include "components/myText.h"

#include <QMouseEvent>
#include <QPainter>

InkTile::InkTile(QWidget* parent)
    : QWidget(parent)
{
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(500);
    // Without a long-press handler the timeout changes nothing, so a slow release still counts as
    // a tap.
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        if (!m_onLongPress)
            return;
        m_longPressed = true;
        m_onLongPress();
    });
}

void InkTile::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
    setFocusPolicy(m_onTap ? Qt::TabFocus : Qt::NoFocus);
}

// The visible texts in reading order.
QString InkTile::accessibleText() const
{
    QStringList texts;
    for (const MyText* text : findChildren<MyText*>()) {
        // The live text is reported by accessibleDetail instead; empty and hidden texts are
        // skipped.
        if (text != m_live && !text->accessibleText().isEmpty() && text->isVisibleTo(this))
            texts.append(text->accessibleText());
    }
    return texts.join(QStringLiteral(", "));
}

QString InkTile::accessibleDetail() const
{
    return m_live && m_live->isVisibleTo(this) ? m_live->accessibleText() : QString();
}

void InkTile::press()
{
    if (m_onTap)
        m_onTap();
}

void InkTile::setFill(const QColor& fill)
{
    m_fill = fill;
    update();
}

void InkTile::setCorners(const Corners& corners)
{
    m_corners = corners;
    update();
}

void InkTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    fillRounded(painter, fillArea(), m_corners, m_fill);
    if (m_pressed)
        fillRounded(painter, fillArea(), m_corners, QColor(0, 0, 0, 31));
    if (KitAccessibility::showsFocusRing(this))
        KitAccessibility::paintFocusRing(painter, fillArea(), qMax(m_corners.topLeft, m_corners.bottomLeft));
}

void InkTile::mousePressEvent(QMouseEvent* event)
{
    if (!m_onTap && !m_onLongPress) {
        // Ignored presses go on to the parent, so a display-only row does not block a surrounding
        // scroll or tap.
        event->ignore();
        return;
    }
    m_pressed = true;
    m_longPressed = false;
    m_longPress.start();
    update();
}

void InkTile::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    m_pressed = false;
    m_longPress.stop();
    update();
    // Dragging out of the row before release cancels the tap, and so does a long press that has
    // already fired.
    if (!m_longPressed && rect().contains(event->position().toPoint()))
        press();
}

void InkTile::keyPressEvent(QKeyEvent* event)
{
    if (m_onTap && KitAccessibility::isActivation(event))
        press();
    else
        QWidget::keyPressEvent(event);
}

/*
 * Places one dialog or bottom sheet inside a host that covers the whole navigator. The host paints
 * a dimming barrier and, for a sheet, a top-rounded background behind the content. contentRect
 * centres the content, or sets it on the bottom edge shifted down by the current drag. A press and
 * a release both on the barrier emit dismissRequested. For a bottom placement, an event filter on
 * the content and on all of its descendants follows vertical drags and emits the same signal once
 * the sheet is pulled far enough. Every change to size or drag goes through relayout.
 */
#include "components/overlayHost.h"

#include "core/styles.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

OverlayHost::OverlayHost(QWidget* navigator, QWidget* content, Placement placement, bool dismissible)
    : QWidget(navigator)
    , m_content(content)
    , m_placement(placement)
    , m_dismissible(dismissible)
{
    setObjectName(QStringLiteral("OverlayBarrier"));
    // Reparenting makes the host the content's parent, so the content is deleted along with the
    // host.
    content->setParent(this);
    content->installEventFilter(this);
    if (placement == Placement::bottom) {
        // Presses that no control takes reach the host through the content.
        for (QWidget* child : content->findChildren<QWidget*>())
            child->installEventFilter(this);
    }
    content->show();
    relayout();
}

void OverlayHost::setSheetLook(const QColor& background, double topRadius)
{
    m_sheetBackground = background;
    m_topRadius = topRadius;
    update();
}

void OverlayHost::setSheetHeights(double share, double minShare)
{
    m_heightShare = share;
    m_minShare = minShare;
    relayout();
}

QRect OverlayHost::contentRect() const
{
    if (!m_content)
        return {};
    const int available = width();
    int w = m_content->sizeHint().width();
    // A sheet always spans the full width. Centred content uses its hinted width unless that width
    // is zero or less, or its policy expands.
    if (m_placement == Placement::bottom || w <= 0 || m_content->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag)
        w = available;
    w = qMin(qBound(m_content->minimumWidth(), w, m_content->maximumWidth()), available);
    // A sheet's content height is capped at 90% of the host's height. For example, a host 800 high
    // caps it at 720.
    const int maxHeight = m_placement == Placement::bottom ? int(height() * 0.9) : height();
    int h = m_content->hasHeightForWidth() ? m_content->heightForWidth(w) : m_content->sizeHint().height();
    h = qMax(h, m_content->minimumSizeHint().height());
    h = qMin(qBound(m_content->minimumHeight(), h, m_content->maximumHeight()), maxHeight);
    if (m_placement == Placement::bottom && m_heightShare > 0)
        h = int(height() * m_heightShare);
    if (m_placement == Placement::bottom)
        return QRect((available - w) / 2, height() - h + m_dragOffset, w, h);
    // For example, content of 300×200 in a 600×800 host sits at (150, 300).
    return QRect((available - w) / 2, (height() - h) / 2, w, h);
}

void OverlayHost::relayout()
{
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    if (m_content)
        m_content->setGeometry(contentRect());
    update();
}

void OverlayHost::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The barrier fills the whole host, including the area under the content.
    painter.fillRect(rect(), m_barrier);
    // A default QColor is invalid, so only a host given a colour through setSheetLook paints a
    // sheet background.
    if (m_content && m_sheetBackground.isValid()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(roundedPath(m_content->geometry(), Corners::top(m_topRadius)), m_sheetBackground);
    }
}

void OverlayHost::mousePressEvent(QMouseEvent* event)
{
    // A press inside the content's rectangle can still arrive here when the content ignores it, so
    // the position is checked.
    m_pressedOnBarrier = !m_content || !m_content->geometry().contains(event->position().toPoint());
    event->accept();
}

void OverlayHost::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void OverlayHost::mouseReleaseEvent(QMouseEvent* event)
{
    const bool outside = !m_content || !m_content->geometry().contains(event->position().toPoint());
    // Both the press and the release must be outside the content. A drag from the sheet onto the
    // barrier, or the other way round, does not dismiss.
    if (m_pressedOnBarrier && outside && m_dismissible)
        Q_EMIT dismissRequested();
    m_pressedOnBarrier = false;
    // Accepting the event keeps it from travelling on to the navigator.
    event->accept();
}

bool OverlayHost::eventFilter(QObject* watched, QEvent* event)
{
    // When the content asks for layout, the host lays itself out again. Resize returns early so
    // that it never reaches the drag handling, and returning false lets the content still see the
    // event.
    if (watched == m_content && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)) {
        if (event->type() == QEvent::LayoutRequest)
            relayout();
        return false;
    }
    if (m_placement == Placement::bottom && event->type() == QEvent::ChildAdded) {
        // Filtering each new child means that widgets added to the sheet later also drag it.
        if (auto* added = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            added->installEventFilter(this);
    }
    // Buttons, line edits, scroll areas and the direct children of a scroll area keep their own
    // presses and scrolling.
    if (m_placement == Placement::bottom && !isControl(watched))
        return dragSheet(event);
    return false;
}

bool OverlayHost::isControl(const QObject* object)
{
    return qobject_cast<const QAbstractButton*>(object) || qobject_cast<const QLineEdit*>(object)
        || qobject_cast<const QAbstractScrollArea*>(object) || (object && object->parent() && qobject_cast<const QAbstractScrollArea*>(object->parent()));
}

// The sheet follows a drag that starts on a part no control takes, and
// closes when let go below a third of its height.
bool OverlayHost::dragSheet(QEvent* event)
{
    // Each case returns false, so the event still reaches its own widget while the sheet follows
    // it.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        m_dragging = true;
        // The global y is used because the widgets being watched move with the sheet, which would
        // shift local coordinates during the drag.
        m_dragStartY = int(mouse->globalPosition().y());
        return false;
    }
    case QEvent::MouseMove: {
        // A move without an earlier press on a part that is not a control is ignored.
        if (!m_dragging)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The offset never goes below 0, so dragging up does not lift the sheet. For example, a
        // start of 500 and a move to 620 give an offset of 120.
        m_dragOffset = qMax(0, int(mouse->globalPosition().y()) - m_dragStartY);
        relayout();
        return false;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_dragging)
            return false;
        m_dragging = false;
        const bool far = draggedFarEnough();
        // The sheet snaps back before the signal is sent, whether it then closes or not.
        m_dragOffset = 0;
        relayout();
        if (far && m_dismissible)
            Q_EMIT dismissRequested();
        return false;
    }
    default:
        return false;
    }
}

bool OverlayHost::draggedFarEnough() const
{
    if (!m_content)
        return false;
    // With both shares set, the sheet closes when the height still showing drops below minShare.
    // For example, a host 1000 high with shares of 0.6 and 0.3 closes once the offset passes 300.
    if (m_heightShare > 0 && m_minShare > 0)
        return m_content->height() - m_dragOffset < height() * m_minShare;
    // Otherwise the drag must pass a third of the content's height, using integer division. For
    // example, content 450 high must be dragged more than 150.
    return m_dragOffset > m_content->height() / 3;
}

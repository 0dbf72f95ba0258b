/*
 * Paints a rounded translucent black panel that lets mouse events fall through to whatever lies
 * under it. cover() gives it a sibling's geometry plus padding and stacks it just beneath that
 * sibling.
 */
#include "components/scrim.h"

#include "core/styles.h"

#include <QPainter>
#include <QPainterPath>

Scrim::Scrim(QWidget* parent, double radius)
    : QWidget(parent)
    , m_radius(radius)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Scrim::cover(const QWidget* target, const QMargins& padding)
{
    setGeometry(target->geometry().marginsAdded(padding));
    stackUnder(const_cast<QWidget*>(target));
}

void Scrim::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Capping the radius at half the height keeps a short scrim a pill, rather than letting its
    // corners overlap.
    painter.fillPath(roundedPath(rect(), Corners::all(qMin(m_radius, height() / 2.0))), QColor(0, 0, 0, 140));
}

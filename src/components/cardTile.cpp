/*
 * Paints the decoration's card into a rectangle inset by the decoration's own margins, then lets
 * InkTile draw its fill and ripple, clipped to that same rectangle.
 */
#include "components/cardTile.h"

#include <QPainter>
#include <cmath>

CardTile::CardTile(BoxDecoration decoration, QWidget* parent)
    : InkTile(parent)
    , m_decoration(std::move(decoration))
{
    const QMarginsF room = m_decoration.margins();
    // Each margin is rounded up, so a fractional shadow extent such as 2.3 reserves 3 px and never
    // spills past the widget.
    m_room = QMargins(int(std::ceil(room.left())), int(std::ceil(room.top())), int(std::ceil(room.right())), int(std::ceil(room.bottom())));
    setCorners(m_decoration.corners);
    setFillRect([this] { return cardRect(); });
}

void CardTile::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        m_decoration.paint(painter, cardRect());
    }
    InkTile::paintEvent(event);
}

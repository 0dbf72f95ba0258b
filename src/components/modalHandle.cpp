/*
 * Paints a small rounded bar centred at the top of a strip 20 high that stretches to the sheet's
 * width.
 */
#include "components/modalHandle.h"

#include "core/styles.h"

#include <QPainter>
#include <QPainterPath>

ModalHandle::ModalHandle(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(20);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ModalHandle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // x centres the 48-wide bar: a width of 400 gives 176.
    painter.fillPath(roundedPath(QRectF((width() - 48) / 2.0, 8, 48, 4), Corners::all(8)), Styles::dragHandle);
}

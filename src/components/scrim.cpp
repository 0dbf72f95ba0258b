#include "components/scrim.h"

#include "core/spacing.h"
#include "core/styles.h"

#include <QPainter>
#include <QPainterPath>

Scrim::Scrim(QWidget* parent)
    : QWidget(parent)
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
    painter.fillPath(roundedPath(rect(), Corners::all(qMin(flexH, height() / 2.0))), QColor(0, 0, 0, 140));
}

#include "components/shapedLine.h"

#include <QPainter>
#include <QTextLayout>

ShapedLine ShapedLine::shape(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return {};
    return { layout.glyphRuns(), line.naturalTextWidth(), line.height() };
}

void ShapedLine::draw(QPainter& painter, const QPointF& topLeft) const
{
    for (const QGlyphRun& run : runs)
        painter.drawGlyphRun(topLeft, run);
}

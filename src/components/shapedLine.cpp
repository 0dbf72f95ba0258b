/*
 * Shapes one unwrapped line with QTextLayout and keeps its glyph runs with their own decorations
 * turned off. The underline, overline and strike-out lines are recorded separately, as offsets
 * from the line's top. draw() replays the runs and then strokes those lines at the font's line
 * width in the painter's pen.
 */
#include "components/shapedLine.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace {

QList<double> rulesOf(const QFont& font, double baseline)
{
    const QFontMetricsF metrics(font);
    QList<double> rules;
    // The underline position counts down from the baseline, so it is added; the overline and
    // strike-out positions count up, so they are subtracted.
    if (font.underline())
        rules.append(baseline + metrics.underlinePos());
    if (font.overline())
        rules.append(baseline - metrics.overlinePos());
    if (font.strikeOut())
        rules.append(baseline - metrics.strikeOutPos());
    return rules;
}

}

ShapedLine ShapedLine::shape(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // When no line is made, the result has no runs and a zero advance and height, so drawing it
    // paints nothing.
    if (!line.isValid())
        return {};
    QList<QGlyphRun> runs = layout.glyphRuns();
    for (QGlyphRun& run : runs) {
        run.setUnderline(false);
        run.setOverline(false);
        run.setStrikeOut(false);
    }
    // Passing the ascent as the baseline measures every rule from the line's top.
    return { runs, line.naturalTextWidth(), line.height(), rulesOf(font, line.ascent()), QFontMetricsF(font).lineWidth() };
}

void ShapedLine::draw(QPainter& painter, const QPointF& topLeft) const
{
    for (const QGlyphRun& run : runs)
        painter.drawGlyphRun(topLeft, run);
    if (rules.isEmpty())
        return;
    // The width and cap are changed on a copy of the pen, and restore() hands the caller's pen
    // back unchanged.
    painter.save();
    QPen pen = painter.pen();
    pen.setWidthF(ruleWidth);
    // Flat caps end each rule exactly at the advance instead of running half a line width past
    // both ends.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    for (const double y : rules)
        painter.drawLine(QPointF(topLeft.x(), topLeft.y() + y), QPointF(topLeft.x() + advance, topLeft.y() + y));
    painter.restore();
}

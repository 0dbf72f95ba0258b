#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPointF>

class QPainter;

// One line of text shaped once, to be drawn many times without shaping.
struct ShapedLine
{
    QList<QGlyphRun> runs;
    double advance = 0;
    // The line's ascent plus descent.
    double height = 0;
    // The lines the font asks for (under, over, through), as heights below
    // the line's top. Drawn here, not by the runs: Qt 6.4 shifts a glyph
    // run's own lines by the painter's offset once more, out of sight in
    // any view not at its window's origin.
    QList<double> rules;
    double ruleWidth = 0;

    static ShapedLine shape(const QString& text, const QFont& font);
    // Draws the line with its top left at topLeft, in the painter's pen.
    void draw(QPainter& painter, const QPointF& topLeft) const;
};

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

    static ShapedLine shape(const QString& text, const QFont& font);
    // Draws the line with its top left at topLeft, in the painter's pen.
    void draw(QPainter& painter, const QPointF& topLeft) const;
};

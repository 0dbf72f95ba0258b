#pragma once

#include <QList>
#include <QRect>

// A widget that paints texts or icons of its own, with no child widget for
// them, tells where they stand, so that a reader of the screen can find them.
class PaintedInk
{
public:
    virtual ~PaintedInk() = default;

    // The rectangles of the painted texts and icons, in the widget's coordinates.
    virtual QList<QRect> paintedInk() const = 0;
};

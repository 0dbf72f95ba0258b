#pragma once

#include <QRect>

// Where a bar's title of natural width goes in bar, leading and trailing
// pixels kept clear at its ends: centred on the whole bar when it fits
// there, else moved towards the freer end, and no wider than the room
// between the ends.
QRect barTitleRect(const QRect& bar, int leading, int trailing, int natural);

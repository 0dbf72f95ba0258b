/*
 * The title's width is clamped to the room between the ends, and then its centred left edge is
 * clamped to stay inside that room.
 */
#include "components/barTitle.h"

#include <QtGlobal>

QRect barTitleRect(const QRect& bar, int leading, int trailing, int natural)
{
    const int start = bar.left() + leading;
    const int end = bar.right() + 1 - trailing;
    const int width = qBound(0, natural, qMax(0, end - start));
    const int centred = bar.left() + (bar.width() - width) / 2;
    // For example, a bar 400 wide at 0 with leading 180, trailing 20 and natural 100 has its
    // centred left edge of 150 raised to the start, 180.
    return QRect(qBound(start, centred, qMax(start, end - width)), bar.top(), width, bar.height());
}

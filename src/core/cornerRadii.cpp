/*
 * Rounds only the outer corners of a stacked group of rows: the top two on the first row and the
 * bottom two on the last.
 */
#include "core/cornerRadii.h"

namespace Utils {

CornerRadii settingListTileborderRadius(int count, int index)
{
    constexpr double radius = 8;
    // A lone row, or a count of zero, gets all four corners rounded.
    if (count <= 1)
        return { radius, radius, radius, radius };
    CornerRadii corners;
    if (index == 0)
        corners.topLeft = corners.topRight = radius;
    if (index == count - 1)
        corners.bottomLeft = corners.bottomRight = radius;
    return corners;
}

Corners settingListTileCorners(int count, int index)
{
    const CornerRadii r = settingListTileborderRadius(count, index);
    // The radii are passed clockwise from the top-left corner.
    return Corners {r.topLeft, r.topRight, r.bottomRight, r.bottomLeft};
}

}

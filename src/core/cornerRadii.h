#pragma once

#include "core/styles.h"

// The radii of the four corners of a box.
struct CornerRadii
{
    double topLeft = 0;
    double topRight = 0;
    double bottomLeft = 0;
    double bottomRight = 0;

    bool operator==(const CornerRadii&) const = default;
};

namespace Utils {

// The corners of row index (from 0) in a group of count rows: the group's
// outer corners are rounded by 8.
CornerRadii settingListTileborderRadius(int count, int index);
// The same as the corners of a painted box.
Corners settingListTileCorners(int count, int index);

}

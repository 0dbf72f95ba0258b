#pragma once

// Layout measures of the shared kit: the spacing unit and the window's
// logical size (the navigator's area when one is shown).
namespace KitMetrics {

double flex();
inline double flex2() { return flex() * 2; }
inline double flex3() { return flex() * 3; }

double screenWidth();
double screenHeight();

}

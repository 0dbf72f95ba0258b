#pragma once

// The base unit of inner spacing, margins and corner radii, and its multiples.
inline constexpr double flex = 8.0;
inline constexpr double flex2 = flex * 2;
inline constexpr double flex3 = flex * 3;
inline constexpr double flex4 = flex * 4;
inline constexpr double flexH = flex / 2;

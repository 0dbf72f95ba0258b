#pragma once

// Sizes of the QPay sheet's header: close icon, header height, corner radius.
struct CssModal
{
    double closeIconSize = 36;
    double headerHeight = 56;
    double radius = 16;

    static CssModal get() { return {}; }
};

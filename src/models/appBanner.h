#pragma once

// The record of the banner list; the program never makes one.
struct AppBanner
{
};

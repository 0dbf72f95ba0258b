#pragma once

// The platform the program runs on. One process-wide value: read at each
// use, so tests can switch a run to a phone platform.
enum class PlatformKind { android, ios, windows, linux, macos };

class Platform
{
public:
    static PlatformKind current();
    static void set(PlatformKind kind);
    static bool isMobile();

private:
    static PlatformKind& value();
};

/*
 * Keeps one process-wide platform kind, taken from the build target at the first read and
 * replaceable by set.
 */
#include "platform/platform.h"

static PlatformKind nativePlatform()
{
#if defined(Q_OS_ANDROID)
    return PlatformKind::android;
#elif defined(Q_OS_IOS)
    return PlatformKind::ios;
#elif defined(Q_OS_WIN)
    return PlatformKind::windows;
#elif defined(Q_OS_MACOS)
    return PlatformKind::macos;
#else
    // Every other build target counts as Linux.
    return PlatformKind::linux;
#endif
}

PlatformKind& Platform::value()
{
    static PlatformKind kind = nativePlatform();
    return kind;
}

PlatformKind Platform::current()
{
    return value();
}

void Platform::set(PlatformKind kind)
{
    value() = kind;
}

bool Platform::isMobile()
{
    const PlatformKind kind = current();
    return kind == PlatformKind::android || kind == PlatformKind::ios;
}

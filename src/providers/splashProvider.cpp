/*
 * Holds the splash screen's layout and progress state as one shared instance. init resets it to
 * the loading look, and each setter changes its fields and emits changed.
 */
#include "providers/splashProvider.h"

#include "core/screenSize.h"

SplashProvider::SplashProvider()
{
    init();
}

SplashProvider& SplashProvider::instance()
{
    static SplashProvider* provider = new SplashProvider;
    return *provider;
}

void SplashProvider::init()
{
    isLoading = true;
    stopProgress = false;
    hideBottom = false;
    message.clear();
    // Example: a smaller screen side of 400 and a height of 800 give a logo of 160 with its top at
    // 264.
    logoSize = Utils::screenMinSize() / 2.5;
    logoTop = (screenHeight() - logoSize) / 2 - 56;
    Q_EMIT changed();
}

void SplashProvider::setMessage(const QString& text)
{
    message = text;
    Q_EMIT changed();
}

void SplashProvider::setStopProgress()
{
    stopProgress = true;
    Q_EMIT changed();
}

void SplashProvider::setData()
{
    logoSize = 100;
    logoTop = 64;
    hideBottom = true;
    Q_EMIT changed();
}

void SplashProvider::setIsLoading()
{
    isLoading = false;
    Q_EMIT changed();
}

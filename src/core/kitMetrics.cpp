/*
 * Gives the kit's fixed spacing unit of 8, and the window size: the navigator's size once it has a
 * width, otherwise the primary screen's available area, otherwise 360 by 640.
 */
#include "core/kitMetrics.h"

#include "components/navigator.h"

#include <QGuiApplication>
#include <QScreen>

namespace KitMetrics {

double flex()
{
    return 8.0;
}

static QSizeF windowSize()
{
    if (Navigator* navigator = Navigator::instance(); navigator && navigator->width() > 0)
        return navigator->size();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableSize();
    return {360, 640};
}

double screenWidth()
{
    return windowSize().width();
}

double screenHeight()
{
    return windowSize().height();
}

}

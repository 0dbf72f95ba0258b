/*
 * Wraps an accent button, rounded at the bottom and spreading its content to full width, in a
 * BottomButtonBar whose width follows the screen.
 */
#include "components/toOrderButton.h"

#include "components/button.h"
#include "components/navigator.h"
#include "core/screenSize.h"
#include "core/spacing.h"
#include "core/utils.h"

ToOrderButton::ToOrderButton(const QString& title, std::function<void()> onTap, double fontSize, double margin, double height,
    const QColor& shadowColor, QWidget* parent)
    : BottomButtonBar(make(title, std::move(onTap), fontSize), height, margin, glow(shadowColor), parent)
{
    // Fixed once at construction, so the width reflects the screen at that moment and not later
    // resizes.
    setFixedWidth(sizeHint().width());
}

QSize ToOrderButton::sizeHint() const
{
    const double screen = getScreenWidth(Utils::navigatorKey());
    // On a 390-wide phone the width is 390; on a 1280-wide desktop it is 640. heightForWidth then
    // sets the height for that width.
    const int width = int(Utils::isMobile() ? screen : screen / 2);
    return {width, heightForWidth(width)};
}

Button* ToOrderButton::make(const QString& title, std::function<void()> onTap, double fontSize)
{
    ButtonOptions o;
    o.backgroundColor = Styles::accent;
    o.corners = Corners::bottom(24);
    o.elevation = 2;
    o.fontColor = Qt::white;
    o.fontSize = fontSize;
    o.fontWeight = 500;
    o.mainAxisAlignment = MainAxisAlignment::center;
    o.mainAxisSize = MainAxisSize::max;
    o.title = title;
    o.upperCase = true;
    return new Button(std::move(onTap), o);
}

/*
 * Builds a dialog button's options from its look. The corner radius of 8, weight 500, letter
 * spacing 0.75, centring, full width and upper case are fixed; the colours, font size and
 * translation key come from the look.
 */
#include "components/dialogButton.h"

DialogButton::DialogButton(std::function<void()> onTap, const QString& title, DialogButtonLook look, QWidget* parent)
    : Button(std::move(onTap), optionsFor(title, look), parent)
{
}

ButtonOptions DialogButton::optionsFor(const QString& title, const DialogButtonLook& look)
{
    ButtonOptions o;
    o.backgroundColor = look.backgroundColor;
    o.borderRadius = 8;
    o.fontColor = look.fontColor;
    o.fontSize = look.fontSize;
    o.fontWeight = 500;
    o.letterSpacing = 0.75;
    o.mainAxisAlignment = MainAxisAlignment::center;
    o.mainAxisSize = MainAxisSize::max;
    o.title = title;
    o.titleKey = look.titleKey;
    o.upperCase = true;
    return o;
}

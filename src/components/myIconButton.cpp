/*
 * Turns an IconButtonLook into Button options and keeps the look, so setActive can later switch
 * the tap handler, the fill and the icon colour between their active and inactive values.
 */
#include "components/myIconButton.h"

MyIconButton::MyIconButton(Icon icon, IconButtonLook look, QWidget* parent)
    : Button(look.isActive ? look.onTap : nullptr, optionsFor(icon, look), parent)
    , m_look(std::move(look))
{
}

// The muted hue, made readable on an opaque fill of the button's own.
static QColor inactiveColor(const IconButtonLook& look)
{
    // Only an opaque fill is known to lie behind the icon. A translucent fill shows what is
    // beneath it, so plain muted is used in that case.
    return look.backgroundColor.alpha() == 255 ? Styles::readableOn(Styles::muted, look.backgroundColor) : Styles::muted;
}

ButtonOptions MyIconButton::optionsFor(Icon icon, const IconButtonLook& look)
{
    ButtonOptions o;
    o.backgroundColor = look.isActive ? look.activeBackgroundColor : look.backgroundColor;
    o.borderColor = look.isActive ? look.activeborderColor : QColor(Qt::transparent);
    o.borderRadius = look.borderRadius;
    o.key = look.key;
    o.leadingIcon = icon;
    o.leadingIconColor = look.isActive ? look.iconColor : inactiveColor(look);
    o.leadingIconSize = look.iconSize;
    o.leadingPadding = look.padding;
    return o;
}

void MyIconButton::setActive(bool active)
{
    m_look.isActive = active;
    setOnTap(active ? m_look.onTap : nullptr);
    setFill(active ? m_look.activeBackgroundColor : m_look.backgroundColor);
    leadingView()->setColor(active ? m_look.iconColor : inactiveColor(m_look));
}

/*
 * Builds the Button options for a NextButton from its look, picking the active or inactive
 * colours, and later switches them in place. The tap callback is kept in m_tap so that setActive
 * can hand it back to the button after taking it away. setActive changes the fill, the font
 * colour, the trailing arrow's colour and the tap handler together, so they always match the
 * isActive flag.
 */
#include "components/nextButton.h"

// The base is built before the members, so the ternary copies onTap into the Button before m_tap
// moves it, and optionsFor reads look before m_look moves it. An inactive button is given no tap
// callback.
NextButton::NextButton(std::function<void()> onTap, const QString& title, NextButtonLook look, QWidget* parent)
    : Button(look.isActive ? onTap : nullptr, optionsFor(title, look), parent)
    , m_tap(std::move(onTap))
    , m_look(std::move(look))
{
}

ButtonOptions NextButton::optionsFor(const QString& title, const NextButtonLook& look)
{
    ButtonOptions o;
    o.backgroundColor = look.isActive ? look.activeBackgroundColor : look.backgroundColor;
    o.fontColor = look.isActive ? look.activeFontColor : look.fontColor;
    o.fontSize = look.fontSize;
    o.fontWeight = 500;
    o.leadingIcon = Icons::forward;
    // The leading arrow is transparent and has the same 16 px padding as the trailing one, so it
    // only takes up room.
    o.leadingIconColor = Qt::transparent;
    o.leadingIconSize = 24;
    o.leadingPadding = QMargins(16, 0, 16, 0);
    o.letterSpacing = 0.75;
    o.mainAxisSize = MainAxisSize::max;
    o.title = title;
    o.titlePadding = QMargins(8, 16, 8, 16);
    o.trailingIcon = Icons::forward;
    // While inactive, the trailing arrow takes the title's colour.
    o.trailingIconColor = look.isActive ? look.trailingIconColor : look.fontColor;
    o.trailingIconSize = look.trailingIconSize;
    o.trailingPadding = QMargins(16, 0, 16, 0);
    o.titleKey = look.titleKey;
    o.upperCase = look.upperCase;
    return o;
}

void NextButton::setActive(bool active)
{
    m_look.isActive = active;
    // Passes the stored m_tap back, or nullptr while inactive, so the callback is never lost.
    setOnTap(active ? m_tap : nullptr);
    setFill(active ? m_look.activeBackgroundColor : m_look.backgroundColor);
    setFontColor(active ? m_look.activeFontColor : m_look.fontColor);
    trailingView()->setColor(active ? m_look.trailingIconColor : m_look.fontColor);
}

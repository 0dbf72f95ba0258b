/*
 * A fixed 56 by 56 transparent button showing the cream back icon. A tap pops the navigator's top
 * route, or does nothing when there is no navigator.
 */
#include "components/myBackButton.h"

#include "components/navigator.h"

MyBackButton::MyBackButton(QWidget* parent)
    : Button([] {
        if (Navigator* navigator = Utils::navigatorKey())
            navigator->pop();
    },
        look(), parent)
{
    setFixedSize(56, 56);
}

ButtonOptions MyBackButton::look()
{
    ButtonOptions o;
    o.backgroundColor = Qt::transparent;
    o.borderRadius = 0;
    o.key = QStringLiteral("MyBackButton");
    o.leadingIcon = Icons::back;
    o.leadingIconColor = Styles::cream;
    o.leadingPadding = QMargins(16, 16, 16, 16);
    o.mainAxisAlignment = MainAxisAlignment::center;
    return o;
}

/*
 * Builds the sign-in bar by handing a styled, full-width button to BottomButtonBar.
 */
#include "components/loginButtonWidget.h"

#include "components/button.h"

LoginButtonWidget::LoginButtonWidget(const QString& title, std::function<void()> onTap, double fontSize, double height,
    double margin, QWidget* parent)
    : BottomButtonBar(make(title, std::move(onTap), fontSize), height, margin, std::nullopt, parent)
{
}

// Static because it runs in the initializer list, before the base exists. The title shows in
// capitals, and the button fills the row with its bottom corners rounded by 24.
Button* LoginButtonWidget::make(const QString& title, std::function<void()> onTap, double fontSize)
{
    ButtonOptions o;
    o.borderStyle = BorderStyle::solid;
    o.borderWidth = 1;
    o.corners = Corners::bottom(24);
    o.elevation = 2;
    o.fontColor = Qt::white;
    o.fontSize = fontSize;
    o.fontWeight = 500;
    o.letterSpacing = 0.5;
    o.mainAxisAlignment = MainAxisAlignment::center;
    o.mainAxisSize = MainAxisSize::max;
    o.title = title;
    o.upperCase = true;
    return new Button(std::move(onTap), o);
}

#pragma once

#include "components/bottomButtonBar.h"

#include <functional>

// The sign-in prompt bar: one outlined button on the dark strip.
class LoginButtonWidget : public BottomButtonBar
{
    Q_OBJECT
public:
    LoginButtonWidget(const QString& title, std::function<void()> onTap, double fontSize, double height, double margin,
        QWidget* parent = nullptr);

private:
    static Button* make(const QString& title, std::function<void()> onTap, double fontSize);
};

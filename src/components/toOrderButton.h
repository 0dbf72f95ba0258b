#pragma once

#include "components/bottomButtonBar.h"

#include <functional>

// The order bar of the menu: an accent button; as wide as the screen on
// phones and half of it elsewhere, so two stand side by side on desktops,
// and as high as its title needs at that width.
class ToOrderButton : public BottomButtonBar
{
    Q_OBJECT
public:
    ToOrderButton(const QString& title, std::function<void()> onTap, double fontSize, double margin, double height,
        const QColor& shadowColor, QWidget* parent = nullptr);

    QSize sizeHint() const override;

private:
    static Button* make(const QString& title, std::function<void()> onTap, double fontSize);
};

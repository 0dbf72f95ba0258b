/*
 * Describes the look and behaviour of a single-icon button. MyIconButton copies it and reads it
 * again whenever its active state flips.
 */
#pragma once

#include "components/button.h"

struct IconButtonLook
{
    QColor activeBackgroundColor = Qt::transparent;
    QColor activeborderColor = Styles::accent;
    QColor backgroundColor = Styles::faintFill;
    double borderRadius = 4;
    QColor iconColor = Styles::muted;
    double iconSize = 24;
    // Chooses between the active fields and backgroundColor with the muted icon, and decides
    // whether onTap is connected.
    bool isActive = true;
    QString key {};
    std::function<void()> onTap {};
    QMargins padding {16, 16, 16, 16};
};

// A button of one icon; inactive it ignores taps and shows the muted colour.
class MyIconButton : public Button
{
    Q_OBJECT
public:
    explicit MyIconButton(Icon icon, IconButtonLook look = {}, QWidget* parent = nullptr);

    bool isActive() const { return m_look.isActive; }
    void setActive(bool active);

private:
    static ButtonOptions optionsFor(Icon icon, const IconButtonLook& look);
    IconButtonLook m_look;
};

#pragma once

#include "components/button.h"

struct NextButtonLook
{
    QColor activeBackgroundColor = Styles::cream;
    QColor activeFontColor = Styles::dark;
    QColor backgroundColor = Styles::faintFill;
    QColor fontColor = Styles::cream;
    double fontSize = 14;
    bool isActive = true;
    QColor trailingIconColor = Styles::dark;
    double trailingIconSize = 20;
    QString titleKey {};
    bool upperCase = false;
};

// A full-width button with a forward arrow, in the title's colour while
// inactive; an invisible icon on the left keeps the title centred.
class NextButton : public Button
{
    Q_OBJECT
public:
    NextButton(std::function<void()> onTap, const QString& title, NextButtonLook look = {}, QWidget* parent = nullptr);

    bool isActive() const { return m_look.isActive; }
    void setActive(bool active);

private:
    static ButtonOptions optionsFor(const QString& title, const NextButtonLook& look);
    std::function<void()> m_tap;
    NextButtonLook m_look;
};

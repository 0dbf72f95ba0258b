#pragma once

#include "components/button.h"

// A compact button with the language icon and a title.
class LanguageButton : public Button
{
    Q_OBJECT
public:
    LanguageButton(std::function<void()> onTap, const QString& title, QWidget* parent = nullptr);

private:
    static ButtonOptions look(const QString& title);
};

#pragma once

#include "components/button.h"

// The back arrow of page app bars: closes the topmost route.
class MyBackButton : public Button
{
    Q_OBJECT
public:
    explicit MyBackButton(QWidget* parent = nullptr);

private:
    static ButtonOptions look();
};

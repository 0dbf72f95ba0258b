#pragma once

#include "components/button.h"

struct DialogButtonLook
{
    QColor backgroundColor = Styles::dark;
    QColor fontColor = Styles::mutedOnDark;
    double fontSize = 16;
    // A translation key used instead of the title.
    QString titleKey {};
};

// The button row of the shared dialogs: upper-case title across its width.
class DialogButton : public Button
{
    Q_OBJECT
public:
    DialogButton(std::function<void()> onTap, const QString& title, DialogButtonLook look = {}, QWidget* parent = nullptr);

private:
    static ButtonOptions optionsFor(const QString& title, const DialogButtonLook& look);
};

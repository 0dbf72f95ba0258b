#pragma once

#include "components/button.h"

// A compact button with the language icon and a title.
class LanguageButton : public Button
{
    Q_OBJECT
public:
    LanguageButton(std::function<void()> onTap, const QString& title, QWidget* parent = nullptr);

    // "Language", with the code it shows as the detail.
    QString accessibleText() const override;
    QString accessibleDetail() const override { return text(); }

private:
    static ButtonOptions look(const QString& title);
};

#pragma once

#include "components/nextButton.h"
#include "components/textFieldWidget.h"

#include <QMargins>
#include <qcoro/qcorotask.h>

class Button;
class MyText;

// The margins of the log-in forms: 34 at the top on phones, an eighth of the
// screen height elsewhere; 40 at the sides, centred at 600 on wide screens.
QMargins loginFormMargins();

struct PhoneFieldOptions
{
    bool enabled = true;
    bool clearButton = true;
    // Stands at the field's end instead of the clear button.
    QWidget* suffix = nullptr;
};

// The phone field of the log-in forms: eight digits, a phone icon in front
// and, while it holds text, a clear button that empties and focuses it.
class PhoneField : public TextFieldWidget
{
    Q_OBJECT
public:
    explicit PhoneField(PhoneFieldOptions options = {}, QWidget* parent = nullptr);
    Button* clearButton() const { return m_clear; }

private:
    static TextFieldWidgetOptions optionsFor(const PhoneFieldOptions& options, Button* clear);
    Button* m_clear;
};

// The accent button of a form, title upper-cased.
NextButton* loginNextButton(const QString& titleKey, std::function<void()> onTap);
// A flat text button of the log-in forms.
Button* loginTextButton(const QString& titleKey, std::function<void()> onTap, Icon leadingIcon = Icons::none);
// A cream hint line, "#key_1" replaced by value.
MyText* loginHint(const QString& key, const QString& value = QString());
// The thin line between two joined fields.
QWidget* loginDivider();

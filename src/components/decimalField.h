#pragma once

#include "components/myTextField.h"

// A quantity field of the back-office forms: centred, hint "0", an orange
// underline. Each change reads the text: empty gives 0, a decimal number
// its value; anything else shows "Зөвхөн тоон утга оруулна уу!" and keeps
// the last value.
class DecimalField : public MyTextField
{
    Q_OBJECT
public:
    DecimalField(const QString& accessibleName, std::function<void(double)> onValue, QWidget* parent = nullptr);

    // The value a text gives; nothing for one that is no number.
    static std::optional<double> valueOf(const QString& text);

private:
    static MyTextFieldOptions optionsFor(std::function<void(double)> onValue);
};

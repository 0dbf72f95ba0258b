#pragma once

#include "components/myTextField.h"

// A quantity field of the back-office forms: centred, hint "0", an orange
// underline. Each change reads the text: empty gives 0, a decimal number
// its value; anything else (a negative number too, where the field takes
// none) shows "Зөвхөн тоон утга оруулна уу!" and keeps the last value,
// after the refusal handler, when set, had its say.
class DecimalField : public MyTextField
{
    Q_OBJECT
public:
    // zeroTexts, besides the empty text, read as 0 (a lone "-" or ".").
    DecimalField(const QString& accessibleName, std::function<void(double)> onValue, QWidget* parent = nullptr,
        const QStringList& zeroTexts = {}, bool takesNegative = true);

    // The value a text gives; nothing for one that is no number.
    static std::optional<double> valueOf(const QString& text, const QStringList& zeroTexts = {});
    // A quantity as a field shows it: empty for 0, else "#,###.##" without
    // the group commas.
    static QString shownValue(double value);
    // Shows value, the caret at the end, unless the text already does.
    void showValue(double value);
    // Runs on a text the field refuses, before the note shows.
    void setOnRefused(std::function<void()> onRefused) { m_onRefused = std::move(onRefused); }

private:
    static MyTextFieldOptions optionsFor(DecimalField* self, std::function<void(double)> onValue, const QStringList& zeroTexts,
        bool takesNegative);

    std::function<void()> m_onRefused;
};

/*
 * Builds the options of the quantity field and turns each text change into a number or a refusal.
 * The options come from a static helper because they go to the base constructor, before the field
 * exists. The handler keeps only the field's pointer and reads m_onRefused when a change arrives,
 * not when the options are built.
 */
#include "backOffice/decimalField.h"

#include "components/dialogs.h"
#include "core/formats.h"

DecimalField::DecimalField(const QString& accessibleName, std::function<void(double)> onValue, QWidget* parent,
    const QStringList& zeroTexts, bool takesNegative)
    : MyTextField(optionsFor(this, std::move(onValue), zeroTexts, takesNegative), parent)
{
    editor()->setAccessibleName(accessibleName);
    setFixedWidth(120);
}

std::optional<double> DecimalField::valueOf(const QString& text, const QStringList& zeroTexts)
{
    if (text.isEmpty() || zeroTexts.contains(text))
        return 0.0;
    return Utils::parseDecimal(text);
}

QString DecimalField::shownValue(double value)
{
    // 0 shows as empty so the hint "0" appears; with the group commas removed, the shown text
    // holds no separators for valueOf to read back.
    return value == 0.0 ? QString() : formatter.format(value).remove(u',');
}

void DecimalField::showValue(double value)
{
    const QString shown = shownValue(value);
    if (text() != shown)
        setText(shown);
    editor()->setCursorPosition(int(shown.size()));
}

MyTextFieldOptions DecimalField::optionsFor(DecimalField* self, std::function<void(double)> onValue, const QStringList& zeroTexts,
    bool takesNegative)
{
    MyTextFieldOptions o;
    o.border = FieldBorder {FieldBorder::Kind::underline, Styles::accent, 1, Corners {}};
    o.enabledBorder = FieldBorder {FieldBorder::Kind::underline, Styles::accent, 2, Corners {}};
    o.contentPadding = QMargins(4, 6, 4, 6);
    o.hintText = QStringLiteral("0");
    o.keyboardType = KeyboardType::number;
    o.textAlign = Qt::AlignHCenter;
    o.fontColor = Styles::dark;
    o.fontWeight = 500;
    o.onChanged = [self, onValue = std::move(onValue), zeroTexts, takesNegative](const QString& text) {
        const std::optional<double> value = valueOf(text, zeroTexts);
        // A refused text calls no onValue, so the owner keeps the last accepted value; the note's
        // task is dropped without waiting.
        if (value && (takesNegative || *value >= 0.0)) {
            onValue(*value);
            return;
        }
        if (self->m_onRefused)
            self->m_onRefused();
        QCoro::Task<std::optional<QString>> shown = showInfoDialog(QString(), QStringLiteral("Зөвхөн тоон утга оруулна уу!"));
        Q_UNUSED(shown);
    };
    return o;
}

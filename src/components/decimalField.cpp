/*
 * Presets a MyTextField for numbers and sends each text change through valueOf: a parsed value
 * goes to onValue, anything else opens an info dialog.
 */
#include "components/decimalField.h"

#include "components/dialogs.h"
#include "core/formats.h"

DecimalField::DecimalField(const QString& accessibleName, std::function<void(double)> onValue, QWidget* parent)
    : MyTextField(optionsFor(std::move(onValue)), parent)
{
    editor()->setAccessibleName(accessibleName);
    setFixedWidth(120);
}

std::optional<double> DecimalField::valueOf(const QString& text)
{
    // Empty text counts as zero, so clearing the field reports 0 rather than a warning.
    if (text.isEmpty())
        return 0.0;
    return Utils::parseDecimal(text);
}

MyTextFieldOptions DecimalField::optionsFor(std::function<void(double)> onValue)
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
    o.onChanged = [onValue = std::move(onValue)](const QString& text) {
        if (const std::optional<double> value = valueOf(text)) {
            onValue(*value);
            return;
        }
        // The dialog task is never awaited, so the change handler returns at once without waiting
        // for the dialog to close.
        QCoro::Task<std::optional<QString>> shown = showInfoDialog(QString(), QStringLiteral("Зөвхөн тоон утга оруулна уу!"));
        Q_UNUSED(shown);
    };
    return o;
}

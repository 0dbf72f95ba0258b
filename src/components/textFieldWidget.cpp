/*
 * Maps the log-in field's options onto MyTextFieldOptions, with the fill, the dark weight-400 text
 * and the never-floating label fixed.
 */
#include "components/textFieldWidget.h"

TextFieldWidget::TextFieldWidget(const TextFieldWidgetOptions& options, QWidget* parent)
    : MyTextField(optionsFor(options), parent)
{
}

// Static, so the constructor's initializer can build the base-class options before the object
// exists.
MyTextFieldOptions TextFieldWidget::optionsFor(const TextFieldWidgetOptions& options)
{
    MyTextFieldOptions o;
    o.border = options.border;
    o.enabled = options.enabled;
    o.enabledBorder = options.border;
    o.fillColor = options.fillColor;
    o.filled = true;
    o.floatingLabelBehavior = FloatingLabelBehavior::never;
    o.fontColor = Styles::dark;
    o.fontWeight = 400;
    o.hintText = options.hint;
    o.validator = options.validator;
    o.key = options.key;
    o.keyboardType = options.keyboardType;
    o.maxLines = options.maxLines;
    o.prefixIcon = options.prefix;
    o.secureTxt = options.hidden;
    o.suffixIcon = options.suffix;
    return o;
}

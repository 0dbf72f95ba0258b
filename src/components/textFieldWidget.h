#pragma once

#include "components/myTextField.h"

struct TextFieldWidgetOptions
{
    QWidget* suffix = nullptr;
    QWidget* prefix = nullptr;
    QString hint {};
    bool enabled = true;
    KeyboardType keyboardType = KeyboardType::text;
    int maxLines = 1;
    FieldBorder border {};
    bool hidden = false;
    QValidator* validator = nullptr;
    QColor fillColor = Qt::white;
    QString key {};
};

// The field of the log-in screens: filled, dark text, no label, one frame
// in every state.
class TextFieldWidget : public MyTextField
{
    Q_OBJECT
public:
    explicit TextFieldWidget(const TextFieldWidgetOptions& options, QWidget* parent = nullptr);

private:
    static MyTextFieldOptions optionsFor(const TextFieldWidgetOptions& options);
};

#pragma once

#include "components/myTextField.h"

class MyText;

struct MyTextFormFieldOptions
{
    QString text {};
    KeyboardType keyboardType = KeyboardType::text;
    QString labelText {};
    QString hintText {};
    QColor fontColor = Styles::muted;
    bool secureTxt = false;
    QWidget* suffixIcon = nullptr;
    std::function<void()> onEditingComplete {};
    // Gives the error to show for a text, or an empty text when it is valid.
    std::function<QString(const QString&)> validator {};
    QString key {};
};

// The text field of forms: a MyTextField with the validator's message under it.
class MyTextFormField : public QWidget
{
    Q_OBJECT
public:
    explicit MyTextFormField(MyTextFormFieldOptions options = {}, QWidget* parent = nullptr);

    MyTextField* field() const { return m_field; }
    QString text() const { return m_field->text(); }
    // Runs the validator and shows its message; true when the text is valid.
    bool validate();
    QString errorText() const;

private:
    MyTextFormFieldOptions m_options;
    MyTextField* m_field;
    MyText* m_error;
};

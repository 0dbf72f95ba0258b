#pragma once

#include "components/myTextField.h"

#include <optional>
#include <qcoro/qcorotask.h>

struct TextFieldModalOptions
{
    TextCapitalization capitalization = TextCapitalization::sentences;
    QValidator* validator = nullptr;
    QString inputMask {};
    std::optional<QString> subTitle {};
    QString text {};
};

class NextButton;

// The sheet that edits one value: completes with the text as typed when
// saved, nothing when closed any other way.
QCoro::Task<std::optional<QString>> textFieldModal(QString hint, KeyboardType keyboardType, QString title, TextFieldModalOptions options = {});

// The sheet's content.
class TextFieldSheet : public QWidget
{
    Q_OBJECT
public:
    TextFieldSheet(const QString& hint, KeyboardType keyboardType, const QString& title, const TextFieldModalOptions& options,
        QWidget* parent = nullptr);

    MyTextField* field() const { return m_field; }
    NextButton* saveButton() const { return m_save; }

private:
    void textChanged(const QString& text);

    MyTextField* m_field;
    NextButton* m_save;
};

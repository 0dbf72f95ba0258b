#pragma once

#include "core/styles.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

// A validated text field of a form: a label above an outlined line, the
// validator's message below it. Tab passes over its suffix icon.
class MyTextFormField : public QWidget
{
    Q_OBJECT
public:
    using Validator = std::function<std::optional<QString>(const QString&)>;
    using InputFormatter = std::function<QString(const QString&)>;
    using TextCallback = std::function<void(const QString&)>;

    struct Border
    {
        QColor color = Qt::black;
        int width = 1;
        int radius = 4;
    };

    struct Options
    {
        // The outline while focused or disabled; the cream one otherwise.
        Border border {};
        bool enabled = true;
        QColor fontColor = Styles::muted;
        // The validator's message; a dark box gives a lighter one.
        QColor errorColor = QColor::fromRgba(0xFFD32F2F);
        QString hintText {};
        QList<InputFormatter> inputFormatters {};
        TextCallback onChanged {};
        TextCallback onFieldSubmitted {};
        TextCallback onSaved {};
        bool secureTxt = false;
        // Shown at the end of the line; the field takes it over.
        QWidget* suffixIcon = nullptr;
        Validator validator {};
    };

    MyTextFormField(const QString& labelText, Qt::InputMethodHints keyboardType, Qt::EnterKeyType keyboardAction,
        Options options, QWidget* parent = nullptr);

    // The text and the focus live in the line edit.
    QLineEdit* lineEdit() const { return m_edit; }
    QString text() const;

    // Runs the validator and shows its message; true when there is none.
    bool validate();
    void save();

private:
    void applyLook();
    void onEdited(const QString& typed);
    void onSubmitted();
    void focusNextField();

    Options m_options;
    Qt::EnterKeyType m_keyboardAction;
    QLabel* m_label = nullptr;
    QLineEdit* m_edit = nullptr;
    QLabel* m_error = nullptr;
};

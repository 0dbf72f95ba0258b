#pragma once

#include "components/textFieldWidget.h"

class Button;

// The log-in password field with its show/hide eye; the caller keeps the
// hidden flag and makes the field again (or calls setHidden) on a toggle.
class PasswordField : public TextFieldWidget
{
    Q_OBJECT
public:
    PasswordField(const QString& hint, bool hidden, std::function<void(bool)> onToggle, double topRadius, double bottomRadius,
        QWidget* parent = nullptr);

    void setHidden(bool hidden);
    bool isHidden() const { return m_hidden; }
    Button* eye() const { return m_eye; }

private:
    static TextFieldWidgetOptions optionsFor(const QString& hint, bool hidden, double topRadius, double bottomRadius, Button* eye);
    static Button* makeEye(double topRadius, double bottomRadius);

    bool m_hidden;
    Button* m_eye;
};

#pragma once

#include "core/enums.h"

#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

class Button;
class NextButton;
class PasswordField;
class PhoneField;
class QVBoxLayout;

// The sign-in form: phone, then password and the login button once the
// phone is valid; remember me and the way to a forgotten password.
class SignIn : public QWidget
{
    Q_OBJECT
public:
    explicit SignIn(std::function<void(LoginType)> onMode, QWidget* parent = nullptr);

    PhoneField* phone() const { return m_phone; }
    PasswordField* password() const { return m_password; }
    NextButton* loginButton() const { return m_login; }
    bool rememberMe() const { return m_remember; }
    bool phoneValid() const { return m_phoneValid; }

    QCoro::Task<void> signIn();

private:
    void phoneChanged(const QString& text);
    void toggleRemember();
    void fillSaved();

    std::function<void(LoginType)> m_onMode;
    PhoneField* m_phone;
    PasswordField* m_password;
    Button* m_rememberButton;
    NextButton* m_login;
    QWidget* m_divider;
    bool m_phoneValid = false;
    bool m_remember = true;
    QString m_lastPhone;
};

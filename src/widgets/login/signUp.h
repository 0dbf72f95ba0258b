#pragma once

#include "core/enums.h"

#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

class MyText;
class NextButton;
class PasswordField;
class PhoneField;

// The sign-up form: phone, then two passwords that must follow the rule
// and agree. A sign-up whose phone is not yet confirmed goes on to the
// confirmation.
class SignUp : public QWidget
{
    Q_OBJECT
public:
    SignUp(std::function<void(LoginType)> onSignedUp, std::function<void(LoginType)> onForgot, QWidget* parent = nullptr);

    PhoneField* phone() const { return m_phone; }
    PasswordField* password() const { return m_password; }
    PasswordField* passwordAgain() const { return m_passwordAgain; }
    NextButton* signUpButton() const { return m_signUp; }
    MyText* ruleText() const { return m_rule; }

    QCoro::Task<void> signUp();

private:
    void phoneChanged(const QString& text);
    void passwordsChanged();
    void setHidden(bool hidden);

    std::function<void(LoginType)> m_onSignedUp;
    PhoneField* m_phone;
    PasswordField* m_password;
    PasswordField* m_passwordAgain;
    MyText* m_rule;
    NextButton* m_signUp;
    QWidget* m_passwordPart;
    bool m_phoneValid = false;
    bool m_passwordsValid = false;
    QString m_lastPhone;
};

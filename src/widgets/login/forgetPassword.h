/*
 * Declares the forgotten-password form, whose step comes from two flags that send and approve set,
 * plus accessors to its fields and buttons.
 */
#pragma once

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class MyIconButton;
class MyText;
class NextButton;
class PasswordField;
class PhoneField;
class PinCodeFields;
class QVBoxLayout;

// The forgotten password: the phone, the code sent to it, then a new
// password saved with the approved code.
class ForgetPassword : public QWidget
{
    Q_OBJECT
public:
    // Derived by step() from the flags, not stored.
    enum class Step { phone, code, password };

    explicit ForgetPassword(QWidget* parent = nullptr);

    Step step() const;
    PhoneField* phone() const { return m_phone; }
    MyIconButton* sendButton() const { return m_send; }
    PinCodeFields* code() const { return m_code; }
    PasswordField* newPassword() const { return m_password; }
    PasswordField* passwordAgain() const { return m_passwordAgain; }
    NextButton* saveButton() const { return m_save; }
    QString approvedCode() const { return m_approvedCode; }

    QCoro::Task<void> send();
    QCoro::Task<void> approve(QString code);
    QCoro::Task<void> save();

private:
    void refresh();
    void newCodeField();
    void setHidden(bool hidden);

    PhoneField* m_phone;
    MyIconButton* m_send;
    MyText* m_codeHint = nullptr;
    // Guarded, because approve replaces the pin fields and the old ones are deleted later.
    QPointer<PinCodeFields> m_code;
    QWidget* m_codePart;
    QVBoxLayout* m_codeLayout;
    QWidget* m_passwordPart;
    PasswordField* m_password;
    PasswordField* m_passwordAgain;
    MyText* m_rule;
    NextButton* m_save;
    // send sets this flag and clears m_passwordStep; approve does the opposite, so the two flags
    // are never true together.
    bool m_codeStep = false;
    bool m_passwordStep = false;
    // Empty until approve accepts a code; save sends it with the new password.
    QString m_approvedCode;
};

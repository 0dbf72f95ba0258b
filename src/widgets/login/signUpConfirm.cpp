/*
 * Shows the phone that sign-up kept in Utils, in a disabled field and in the hint. A code entry
 * hands what is typed to approve. approve checks the code for that phone and, if it passes, opens
 * the login-now dialog with the password and phone that Utils kept.
 */
#include "widgets/login/signUpConfirm.h"

#include "components/dialogs.h"
#include "components/pinCodeFields.h"
#include "core/utils.h"
#include "models/member.h"
#include "widgets/login/loginForm.h"
#include "widgets/login/loginNowDialog.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

SignUpConfirm::SignUpConfirm(QWidget* parent)
    : QWidget(parent)
    , m_code(new PinCodeFields(PinCodeOptions {}, [this](const QString& code) { approve(code); }))
{
    setObjectName(QStringLiteral("SignUpConfirm"));
    auto* phone = new PhoneField(PhoneFieldOptions {.enabled = false, .clearButton = false});
    // Read once here, so Utils::signUpPhone must be set before this form is built.
    phone->setText(Utils::signUpPhone);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(loginFormMargins());
    column->setSpacing(16);
    column->addStretch();
    column->addWidget(phone);
    column->addWidget(loginHint(QStringLiteral("enter_the_4_digit_verification_code_sent_to_number"), Utils::signUpPhone));
    column->addWidget(m_code, 0, Qt::AlignHCenter);
    column->addStretch();
    QTimer::singleShot(0, m_code->editor(), qOverload<>(&QWidget::setFocus));
}

// code is taken by value, so it lives in the coroutine frame across suspensions.
QCoro::Task<void> SignUpConfirm::approve(QString code)
{
    const QPointer<SignUpConfirm> self(this);
    // Returns early on a failed check, or when the form was destroyed while awaiting.
    if (!co_await approveCode(Utils::signUpPhone, code) || !self)
        co_return;
    // Focus leaves the code entry before the dialog opens over this form.
    m_code->editor()->clearFocus();
    co_await loginNowDialog(this, Utils::signUpPassword, Utils::signUpPhone);
}

#pragma once

#include <QWidget>
#include <qcoro/qcorotask.h>

class PinCodeFields;

// Confirms the phone of a new sign-up with the four-digit code sent to it.
class SignUpConfirm : public QWidget
{
    Q_OBJECT
public:
    explicit SignUpConfirm(QWidget* parent = nullptr);

    PinCodeFields* code() const { return m_code; }
    QCoro::Task<void> approve(QString code);

private:
    PinCodeFields* m_code;
};

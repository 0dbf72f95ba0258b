#pragma once

#include "models/member.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

class MyIconButton;
class MyTextField;
class NextButton;

// The page on which a signed-in member registers the 8-digit e-receipt
// citizen code for automatic e-receipts; success restarts the shell.
class EbarimtEasyRegister : public QWidget
{
    Q_OBJECT
public:
    static constexpr int codeLength = 8;

    explicit EbarimtEasyRegister(QWidget* parent = nullptr);

    MyTextField* field() const { return m_field; }
    bool isRegisterEnabled() const { return m_registerEnabled; }
    QCoro::Task<void> tapRegister();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onEdited(const QString& text);
    void tapClear();

    Member m_member;
    MyTextField* m_field;
    MyIconButton* m_clear;
    NextButton* m_register;
    bool m_registerEnabled = false;
};

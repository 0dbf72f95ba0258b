#pragma once

#include <QWidget>
#include <qcoro/qcorotask.h>

class MyTextFormField;

// A staff member confirms a cash payment by PIN: closes with "true" once
// the backend accepts the PIN, "false" from its close button. A refused
// PIN shows the backend's message and the dialog stays.
class KioskPinVerifyDialog : public QWidget
{
    Q_OBJECT
public:
    explicit KioskPinVerifyDialog(const QString& title, QWidget* parent = nullptr);

    MyTextFormField* field() const { return m_pin; }
    bool isVerified() const { return m_verified; }

    QCoro::Task<void> tapSave();
    void tapClose();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MyTextFormField* m_pin;
    bool m_verified = false;
    bool m_checking = false;
};

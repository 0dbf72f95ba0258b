#pragma once

#include <QWidget>
#include <qcoro/qcorotask.h>

class MyTextField;
class NextButton;
class Button;

// The password change sheet: old, new and repeated password behind one
// shared hidden flag; the update button wakes once the new password follows
// the rule and is repeated.
class ProfilePasswordSheet : public QWidget
{
    Q_OBJECT
public:
    explicit ProfilePasswordSheet(QWidget* parent = nullptr);

    MyTextField* oldPassword() const { return m_fields[0]; }
    MyTextField* newPassword() const { return m_fields[1]; }
    MyTextField* passwordAgain() const { return m_fields[2]; }
    NextButton* updateButton() const { return m_update; }
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);

    QCoro::Task<void> update();

private:
    void refresh();

    MyTextField* m_fields[3];
    Button* m_eyes[3];
    NextButton* m_update;
    bool m_hidden = true;
};

// Opens the sheet over the current screen; completes when it closes.
QCoro::Task<void> profilePasswordModal();

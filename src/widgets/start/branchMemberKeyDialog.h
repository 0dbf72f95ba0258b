#pragma once

#include <QWidget>
#include <qcoro/qcorotask.h>

class Button;
class MyTextFormField;

// Signs the device in as a branch member: first the access code of the
// hour, then the branch-member key. Closes with "continue" after a sign-in
// and "cancel" from its close button.
class BranchMemberKeyDialog : public QWidget
{
    Q_OBJECT
public:
    explicit BranchMemberKeyDialog(QWidget* parent = nullptr);

    // The fixed word followed by day, month and hour of the clock.
    static QString accessCode();
    bool isKeyStep() const { return m_keyStep; }

    void tapContinue();
    QCoro::Task<void> tapSave();

private:
    std::optional<QString> validateCode(const QString& typed);
    void close(const QString& result);
    void enterKeyStep();

    MyTextFormField* m_code;
    MyTextFormField* m_key;
    Button* m_next;
    bool m_checking = false;
    bool m_keyStep = false;
};

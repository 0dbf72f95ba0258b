#pragma once

#include "components/keypadDialog.h"
#include "components/maskedNumber.h"
#include "models/branch.h"

#include <optional>
#include <qcoro/qcorotask.h>

class MyText;

// The desktop's table cone number: one or two digits within the branch's
// cone range become the app-wide table number.
class ConusNumberDialog : public KeypadDialog
{
    Q_OBJECT
public:
    explicit ConusNumberDialog(Branch branch, QWidget* parent = nullptr);

    // Shows the dialog, not closable by a tap outside: "success" once the
    // number is stored, "cancel" from its cancel button, nothing when the
    // back key closes it.
    static QCoro::Task<std::optional<QString>> open(Branch branch);

    QString numberText() const { return m_number.text(); }

    void tapKey(const QString& label) override;
    void backspace() override;
    QCoro::Task<void> tapDone() override;

private:
    bool inRange() const;
    void redraw();

    Branch m_branch;
    MaskedNumber m_number;
    MyText* m_display;
};

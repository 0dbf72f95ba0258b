#pragma once

#include "components/keypadDialog.h"
#include "components/navigator.h"

class MyText;

// The amount of one part of a split payment, typed on a digit key pad:
// closes with the typed digits from done, with nothing from cancel.
class PaymentInstallmentDialog : public KeypadDialog
{
    Q_OBJECT
public:
    explicit PaymentInstallmentDialog(QWidget* parent = nullptr);

    // Shows the dialog: a tap outside leaves it, the back key closes it with
    // nothing, as cancel does.
    static QCoro::Task<Navigator::Result> ask();

    QString amountText() const { return m_amount; }

    void tapKey(const QString& label) override;
    void backspace() override;
    QCoro::Task<void> tapDone() override;

private:
    void redraw();

    QString m_amount = QStringLiteral("0");
    MyText* m_display;
};

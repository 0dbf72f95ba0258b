#pragma once

#include "components/keypadDialog.h"

class MyText;

// Takes a promo code of five characters (digits, a to h and k) on its own
// key pad: done closes with the code in lower case, cancel with "cancel".
class VoucherDialog : public KeypadDialog
{
    Q_OBJECT
public:
    static inline const QString mask = QStringLiteral("- - - - -");
    static const QStringList codeKeys;

    explicit VoucherDialog(const QString& title, QWidget* parent = nullptr);

    QString typed() const { return m_typed; }
    // The typed text without the mask's dashes and blanks.
    QString stripped() const;

    void tapKey(const QString& label) override;
    void backspace() override;
    QCoro::Task<void> tapDone() override;

private:
    void redraw();

    QString m_typed = mask;
    MyText* m_display;
};

#pragma once

#include "models/memberSale.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

class Button;
class MyTextField;

// Sends a sale's e-receipts to an e-mail address. "continue" works only
// while the address is valid and not empty; a failure keeps the dialog and
// its text, a success closes it with "success" and says so.
class EbarimtMailDialog : public QWidget
{
    Q_OBJECT
public:
    explicit EbarimtMailDialog(const MemberSale& sale, QWidget* parent = nullptr);

    MyTextField* field() const { return m_field; }
    bool canContinue() const { return m_valid && !text().isEmpty(); }

    QCoro::Task<void> tapContinue();
    void tapClose();

    static QCoro::Task<void> open(MemberSale sale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text() const;
    void onChanged(const QString& text);
    void redrawContinue();

    MemberSale m_sale;
    MyTextField* m_field;
    Button* m_continue = nullptr;
    bool m_valid = true;
    bool m_sending = false;
};

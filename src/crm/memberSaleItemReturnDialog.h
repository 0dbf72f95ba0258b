#pragma once

#include "components/myTextFormField.h"

#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

// Returns a whole quantity of one sale line under a branch member's PIN.
// Closes with the quantity once the backend accepts the PIN, "cancel" from
// its close button; Enter in the PIN field submits as "return" does. A
// refused PIN shows the backend's message, a quantity that is no whole
// number the numbers-only note, and the fields stay. The description is
// kept here only: the return has no place for it.
class MemberSaleItemReturnDialog : public QWidget
{
    Q_OBJECT
public:
    explicit MemberSaleItemReturnDialog(const QString& title, QWidget* parent = nullptr);

    MyTextFormField* qtyField() const { return m_qty; }
    MyTextFormField* pinField() const { return m_pin; }
    MyTextFormField* descriptionField() const { return m_description; }

    QCoro::Task<void> tapSave();
    void tapClose();

    // A typed quantity: a finite decimal within the range of a whole number.
    static std::optional<double> readQuantity(const QString& text);
    // The same when it is a whole number.
    static std::optional<double> wholeQuantity(const QString& text);
    // Shows the dialog, closable by a tap outside; the quantity accepted, or
    // nothing for "cancel" and a tap outside.
    static QCoro::Task<std::optional<double>> open(QString title);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> refuse(QString note);
    MyTextFormField* field(const QString& name, const QString& label, const QString& hint, Qt::InputMethodHints keyboard, bool secure,
        MyTextFormField::TextCallback onSubmitted = {});

    MyTextFormField* m_qty;
    MyTextFormField* m_pin;
    MyTextFormField* m_description;
    bool m_checking = false;
};

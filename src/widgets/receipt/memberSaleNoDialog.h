#pragma once

#include "components/keypadDialog.h"
#include "components/maskedNumber.h"
#include "models/memberSale.h"

#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class MyText;

// The number of an existing order, 7 digits on the dialog's own key pad;
// done fetches that order.
class MemberSaleNoDialog : public KeypadDialog
{
    Q_OBJECT
public:
    // found receives the order before the dialog closes with "found".
    explicit MemberSaleNoDialog(std::shared_ptr<std::optional<MemberSale>> found = {}, QWidget* parent = nullptr);

    // Shows the dialog, not closable by a tap outside: the order found, or
    // nothing from its cancel button or the back key.
    static QCoro::Task<std::optional<MemberSale>> open();

    QString numberText() const { return m_number.text(); }

    void tapKey(const QString& label) override;
    void backspace() override;
    QCoro::Task<void> tapDone() override;

private:
    void redraw();

    std::shared_ptr<std::optional<MemberSale>> m_found;
    MaskedNumber m_number;
    MyText* m_display;
    bool m_fetching = false;
};

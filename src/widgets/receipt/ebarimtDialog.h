#pragma once

#include "components/keypadDialog.h"
#include "components/maskedNumber.h"
#include "core/enums.h"

#include <optional>
#include <qcoro/qcorotask.h>

class MyText;
class SegmentedControl;

// The e-receipt type before payment: citizen, company (7-digit register
// number), individual VAT payer (2 letters and 8 digits) or, on desktops,
// foreign. A company or individual number is checked with the tax
// authority and its name confirmed. Leaves the choice in the app-wide
// posApiBillType, posApiCustomerNo and posApiCustomerName.
class EbarimtDialog : public KeypadDialog
{
    Q_OBJECT
public:
    static const QStringList letterKeys;

    // The title is not shown.
    explicit EbarimtDialog(std::optional<QString> title = std::nullopt, QWidget* parent = nullptr);

    // Shows the dialog, not closable by a tap outside: "success" once a
    // choice is confirmed, "cancel" from its cancel button, nothing when the
    // back key closes it.
    static QCoro::Task<std::optional<QString>> open(std::optional<QString> title = std::nullopt);

    EbarimtType selectedType() const { return m_type; }
    int segmentIndex() const { return int(m_type); }
    QString companyNumber() const { return m_company.text(); }
    QString individualNumber() const { return m_individual.text(); }
    const QStringList& keyList() const { return m_keyList; }
    int keypadWidth() const { return m_keypadWidth; }
    SegmentedControl* segments() const { return m_segments; }

    void selectSegment(int index);
    void tapKey(const QString& label) override;
    void backspace() override;
    QCoro::Task<void> tapNext();
    QCoro::Task<void> tapDone() override { return tapNext(); }

private:
    bool hasNumber() const { return m_type == EbarimtType::company || m_type == EbarimtType::vatPerson; }
    MaskedNumber& number() { return m_type == EbarimtType::company ? m_company : m_individual; }
    void showKeys();
    void redraw();

    EbarimtType m_type = EbarimtType::person;
    MaskedNumber m_company;
    MaskedNumber m_individual;
    QStringList m_keyList;
    int m_keypadWidth;
    SegmentedControl* m_segments;
    MyText* m_display;
    bool m_checking = false;
};

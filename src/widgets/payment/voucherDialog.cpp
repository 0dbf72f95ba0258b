/*
 * Builds the voucher key pad and keeps the typed code in m_typed, which starts as the dash mask.
 * Each tap and backspace strips or restores that mask, and redraw enables done only when exactly
 * five real characters are typed.
 */
#include "widgets/payment/voucherDialog.h"

#include "components/myText.h"
#include "core/utils.h"

static constexpr int codeLength = 5;

const QStringList VoucherDialog::codeKeys = { "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "a", "b", "c", "d", "e", "f", "g", "h",
    "k", "backspace" };

VoucherDialog::VoucherDialog(const QString& title, QWidget* parent)
    : KeypadDialog(600, QStringLiteral("cancel"), parent)
{
    setObjectName(QStringLiteral("VoucherDialog"));
    const bool mobile = Utils::isMobile();
    addView(new MyText(title, TextStyle { .weight = 700, .size = 18, .color = Styles::cream, .alignment = Qt::AlignHCenter }));
    m_display = new MyText(QString(),
        TextStyle { .weight = 700, .size = mobile ? 26.0 : 46.0, .color = Qt::white, .letterSpacing = 8, .alignment = Qt::AlignHCenter });
    m_display->setObjectName(QStringLiteral("number"));
    addView(m_display);
    setKeys(codeKeys, NumberKeys::Grid { .width = mobile ? 220 : 320, .columns = 4, .fontSize = mobile ? 16.0 : 24.0 });
    redraw();
}

QString VoucherDialog::stripped() const
{
    QString text = m_typed;
    text.remove(u'-');
    text.remove(u' ');
    return text;
}

void VoucherDialog::tapKey(const QString& label)
{
    // Removing the mask's dashes and blanks before appending makes the first tap replace the mask:
    // the mask plus "a" becomes "a".
    m_typed = stripped();
    if (m_typed.size() < codeLength)
        m_typed += label;
    redraw();
}

void VoucherDialog::backspace()
{
    if (stripped().isEmpty())
        return;
    // An emptied code goes back to the mask, so the display is never blank.
    m_typed.chop(1);
    if (m_typed.isEmpty())
        m_typed = mask;
    redraw();
}

QCoro::Task<void> VoucherDialog::tapDone()
{
    if (isDoneEnabled())
        close(m_typed);
    co_return;
}

void VoucherDialog::redraw()
{
    // Only the display is upper case; m_typed and the value done closes with keep the lower-case
    // key labels.
    m_display->setText(m_typed.toUpper());
    setDoneEnabled(stripped().size() == codeLength);
}

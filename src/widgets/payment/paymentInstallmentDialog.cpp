/*
 * A key-pad dialog for one split amount, with a title, a large number display and a three-column
 * digit grid. m_amount holds the typed digits as text, starting at "0". Each key or backspace
 * redraws the display as money, and done closes the dialog with the raw text.
 */
#include "widgets/payment/paymentInstallmentDialog.h"

#include "components/myText.h"
#include "core/formats.h"
#include "core/utils.h"
#include "localizations/lang.h"

PaymentInstallmentDialog::PaymentInstallmentDialog(QWidget* parent)
    : KeypadDialog(500, std::nullopt, parent)
{
    setObjectName(QStringLiteral("PaymentInstallmentDialog"));
    const bool mobile = Utils::isMobile();
    addView(new MyText(Lang::get(QStringLiteral("installMentsPay")),
        TextStyle { .weight = 500, .size = mobile ? 20.0 : 30.0, .color = Styles::cream, .alignment = Qt::AlignHCenter }));
    m_display = new MyText(QString(),
        TextStyle { .weight = 700, .size = mobile ? 26.0 : 40.0, .color = Qt::white, .letterSpacing = 4, .alignment = Qt::AlignHCenter });
    m_display->setObjectName(QStringLiteral("number"));
    addView(m_display);
    setKeys(digitKeys, NumberKeys::Grid { .width = 220, .columns = 3, .fontSize = mobile ? 16.0 : 30.0 });
    setDoneEnabled(true);
    redraw();
}

QCoro::Task<Navigator::Result> PaymentInstallmentDialog::ask()
{
    Navigator* navigator = Utils::navigatorKey();
    if (!navigator)
        co_return std::nullopt;
    co_return co_await navigator->showDialog(new PaymentInstallmentDialog, false, Navigator::BackKey::closes);
}

void PaymentInstallmentDialog::tapKey(const QString& label)
{
    // The decimal point is ignored, so only whole amounts can be typed.
    if (label == QLatin1String("."))
        return;
    // Digits are appended behind the initial "0", so typing 2 and 5 gives "025"; the display shows
    // the parsed value.
    m_amount += label;
    redraw();
}

void PaymentInstallmentDialog::backspace()
{
    m_amount.chop(1);
    // Erasing the last digit puts "0" back, so the text is never empty.
    if (m_amount.isEmpty())
        m_amount = QStringLiteral("0");
    redraw();
}

QCoro::Task<void> PaymentInstallmentDialog::tapDone()
{
    // Closes with the digit text itself, not a number, leading zero included.
    close(m_amount);
    co_return;
}

void PaymentInstallmentDialog::redraw()
{
    // Text that cannot be parsed shows as 0.
    m_display->setText(ExtendedDouble::toMoney(Utils::parseDecimal(m_amount).value_or(0.0)));
}

/*
 * Builds a fixed-width rounded card with a title, quantity, PIN and description fields, and close
 * and return buttons; open shows it as a dialog. tapSave runs from the return button or from Enter
 * in the PIN field. It checks the quantity, asks the backend to verify the PIN and closes the
 * route with the quantity as text. tapClose closes it with "cancel". open reads the closing text
 * back through readQuantity. m_checking blocks a second tapSave while one is verifying or showing
 * a refusal.
 */
#include "crm/memberSaleItemReturnDialog.h"

#include "components/dialogButton.h"
#include "components/dialogs.h"
#include "components/myIconButton.h"
#include "components/myText.h"
#include "components/myTextFormField.h"
#include "components/navigator.h"
#include "core/formats.h"
#include "core/jsonText.h"
#include "core/spacing.h"
#include "localizations/lang.h"
#include "models/member.h"

#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The refusal shown both for a fractional quantity and for one that does not parse.
const QString numbersOnly = QStringLiteral("Зөвхөн тоон утга оруулна уу!");

}

MemberSaleItemReturnDialog::MemberSaleItemReturnDialog(const QString& title, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MemberSaleItemReturnDialog"));
    setFixedWidth(350);
    m_qty = field(QStringLiteral("qty"), Lang::get("qty"), QStringLiteral("Буцаах тоо"), Qt::ImhFormattedNumbersOnly, false);
    // Only the PIN field gets an onSubmitted, so Enter there submits while in the other two it
    // moves on.
    m_pin = field(QStringLiteral("pin"), Lang::get("pin"), QStringLiteral("Нууц код"), Qt::ImhSensitiveData | Qt::ImhNoPredictiveText, true,
        [this](const QString&) { tapSave(); });
    m_description = field(QStringLiteral("description"), Lang::get("description"), QStringLiteral("Тайлбар"), Qt::ImhNone, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(flex3, flex3, flex3, flex3);
    layout->setSpacing(flex2);
    auto* heading = new MyText(title, TextStyle { .weight = 700, .size = 18, .color = Styles::dark, .alignment = Qt::AlignCenter });
    heading->setObjectName(QStringLiteral("title"));
    layout->addWidget(heading);
    for (MyTextFormField* shown : { m_qty, m_pin, m_description })
        layout->addWidget(shown);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new DialogButton([this] { tapClose(); }, QString(), DialogButtonLook { .titleKey = QStringLiteral("close") }));
    buttons->addWidget(new DialogButton([this] { tapSave(); }, QString(),
        DialogButtonLook { .backgroundColor = Styles::accent, .fontColor = Qt::white, .titleKey = QStringLiteral("return") }));
    layout->addLayout(buttons);
}

// Enter goes on to the next field, or submits where onSubmitted is given.
MyTextFormField* MemberSaleItemReturnDialog::field(const QString& name, const QString& label, const QString& hint,
    Qt::InputMethodHints keyboard, bool secure, MyTextFormField::TextCallback onSubmitted)
{
    auto* clear = new MyIconButton(Icons::clear, IconButtonLook { .backgroundColor = Qt::transparent, .key = name + QStringLiteral("Clear") });
    clear->setAccessibleName(Lang::get("clear"));
    // When onSubmitted is given, the Enter key shows as Go instead of Next.
    const Qt::EnterKeyType action = onSubmitted ? Qt::EnterKeyGo : Qt::EnterKeyNext;
    auto* shown = new MyTextFormField(label, keyboard, action, MyTextFormField::Options { .fontColor = Styles::dark, .hintText = hint,
        .onFieldSubmitted = std::move(onSubmitted), .secureTxt = secure, .suffixIcon = clear });
    shown->setObjectName(name);
    // The suffix button empties its own field.
    clear->setOnTap([shown] { shown->lineEdit()->clear(); });
    return shown;
}

void MemberSaleItemReturnDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(rect(), Corners::all(flex)), Qt::white);
}

std::optional<double> MemberSaleItemReturnDialog::readQuantity(const QString& text)
{
    const std::optional<double> value = Utils::parseDecimal(text);
    // The limit is the largest qint64 written as a double, which rounds to 2^63. Any magnitude at
    // or beyond it is refused, so returnItem's cast of the truncated value to qint64 stays in
    // range.
    constexpr double wholeLimit = 9223372036854775807.0;
    if (!value || std::abs(*value) >= wholeLimit)
        return std::nullopt;
    return value;
}

std::optional<double> MemberSaleItemReturnDialog::wholeQuantity(const QString& text)
{
    const std::optional<double> value = readQuantity(text);
    // For example, "3" gives 3, while "2.5" gives nothing because truncation changes it.
    return value && std::trunc(*value) == *value ? value : std::nullopt;
}

// A part of a piece goes back as nothing at all: no PIN check, no return.
QCoro::Task<void> MemberSaleItemReturnDialog::tapSave()
{
    // While a save is in progress, further taps and Enters are ignored.
    if (m_checking)
        co_return;
    QPointer<MemberSaleItemReturnDialog> self(this);
    m_checking = true;
    // Only a readable but fractional quantity is refused before the PIN check; unreadable text
    // goes on to the check and is refused after it.
    if (readQuantity(m_qty->lineEdit()->text()) && !wholeQuantity(m_qty->lineEdit()->text())) {
        co_await refuse(numbersOnly);
        co_return;
    }
    const MyResult result = co_await Member::requestBranchMemberPinVerify(m_pin->lineEdit()->text());
    // If the dialog was destroyed while the PIN was being checked, nothing else is touched.
    if (!self)
        co_return;
    if (!result.status) {
        co_await refuse(result.message);
        co_return;
    }
    if (const std::optional<double> qty = wholeQuantity(m_qty->lineEdit()->text())) {
        m_checking = false;
        // The route closes with the whole quantity as text, which open parses back.
        Utils::navigatorKey()->closeRouteOf(this, JsonText::numberText(*qty));
        co_return;
    }
    co_await refuse(numbersOnly);
}

QCoro::Task<void> MemberSaleItemReturnDialog::refuse(QString note)
{
    // Once the note is dismissed, m_checking is cleared only if the dialog still exists, so the
    // fields can be submitted again.
    QPointer<MemberSaleItemReturnDialog> self(this);
    co_await showInfoDialog(QString(), note);
    if (self)
        m_checking = false;
}

void MemberSaleItemReturnDialog::tapClose()
{
    Utils::navigatorKey()->closeRouteOf(this, QStringLiteral("cancel"));
}

QCoro::Task<std::optional<double>> MemberSaleItemReturnDialog::open(QString title)
{
    Navigator* navigator = Utils::navigatorKey();
    // Without a navigator nothing is shown and the result is nothing.
    if (!navigator)
        co_return std::nullopt;
    const Navigator::Result result = co_await navigator->showDialog(new MemberSaleItemReturnDialog(title), true);
    // The true argument lets a tap outside close the dialog; any closing text that is not a
    // readable quantity gives nothing.
    co_return result ? readQuantity(*result) : std::nullopt;
}

/*
 * Shows a dialog with an e-mail field, a close button and a "continue" button. The continue button
 * is rebuilt after each change to the text, so its colour and tap action follow canContinue.
 * tapContinue sends the sale's e-receipts behind the loading dialog. On success it closes the
 * route with "success" and then shows a notice. open shows a new dialog through the navigator.
 */
#include "crm/ebarimtMailDialog.h"

#include "components/dialogButton.h"
#include "components/dialogs.h"
#include "components/myIconButton.h"
#include "components/myText.h"
#include "components/myTextField.h"
#include "components/navigator.h"
#include "core/spacing.h"
#include "core/validators.h"
#include "localizations/lang.h"

#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

EbarimtMailDialog::EbarimtMailDialog(const MemberSale& sale, QWidget* parent)
    : QWidget(parent)
    , m_sale(sale)
{
    setObjectName(QStringLiteral("EbarimtMailDialog"));
    setFixedWidth(350);
    auto* clear = new MyIconButton(Icons::clear, IconButtonLook { .backgroundColor = Qt::transparent, .key = QStringLiteral("emailClear"),
        .padding = QMargins(8, 8, 8, 8) });
    clear->setAccessibleName(Lang::get("clear"));
    m_field = new MyTextField(MyTextFieldOptions { .capitalization = TextCapitalization::none, .fontColor = Styles::dark,
        .keyboardType = KeyboardType::email, .labelText = QStringLiteral("и-мэйл"),
        .onChanged = [this](const QString& typed) { onChanged(typed); }, .suffixIcon = clear });
    m_field->setObjectName(QStringLiteral("email"));
    // After clearing, the button is redrawn directly. With empty text canContinue is false
    // whatever m_valid holds.
    clear->setOnTap([this] {
        m_field->editor()->clear();
        redrawContinue();
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(flex3, flex3, flex3, flex3);
    layout->setSpacing(flex2);
    auto* title = new MyText(QStringLiteral("И-мэйл илгээх"), TextStyle { .weight = 700, .size = 18, .color = Styles::dark, .alignment = Qt::AlignCenter });
    layout->addWidget(title);
    layout->addWidget(m_field);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new DialogButton([this] { tapClose(); }, QString(), DialogButtonLook { .titleKey = QStringLiteral("close") }));
    layout->addLayout(buttons);
    // redrawContinue finds the button row as the column's last item, so the row has to be added
    // before this call.
    redrawContinue();
}

QString EbarimtMailDialog::text() const
{
    return m_field->text();
}

void EbarimtMailDialog::onChanged(const QString& typed)
{
    m_valid = Utils::validateEmail(typed);
    redrawContinue();
}

void EbarimtMailDialog::redrawContinue()
{
    // Depends on the button row being the column layout's last item; adding anything after it
    // would break this cast.
    auto* buttons = static_cast<QHBoxLayout*>(layout()->itemAt(layout()->count() - 1)->layout());
    // The old button is deleted later, and the new one is appended after the close button.
    if (m_continue)
        m_continue->deleteLater();
    const bool enabled = canContinue();
    // A disabled button gets an empty action and the muted colour.
    m_continue = new DialogButton(enabled ? std::function<void()>([this] { tapContinue(); }) : std::function<void()>(), QString(),
        DialogButtonLook { .backgroundColor = enabled ? Styles::accent : Styles::muted, .fontColor = Qt::white, .titleKey = QStringLiteral("continue") });
    buttons->addWidget(m_continue);
}

QCoro::Task<void> EbarimtMailDialog::tapContinue()
{
    // m_sending turns away a second tap while a request is in flight.
    if (m_sending || !canContinue())
        co_return;
    QPointer<EbarimtMailDialog> self(this);
    m_sending = true;
    // The address and the sale are captured by value, so the request does not read the dialog's
    // fields.
    const std::function<QCoro::Task<MyResult>()> request = [email = text(), sale = m_sale] { return MemberSale::requestEbarimtSendMail(email, sale); };
    const std::optional<MyResult> sent = co_await showLoadingWithRequest(request);
    if (!self)
        co_return;
    m_sending = false;
    // An empty result leaves the dialog open with its text, so the user can try again.
    if (!sent)
        co_return;
    // The dialog's route closes before the notice appears, so the notice shows over the page
    // underneath.
    Utils::navigatorKey()->closeRouteOf(this, QStringLiteral("success"));
    co_await showInfoDialog(QString(), QStringLiteral("Амжилттай илгээлээ"));
}

void EbarimtMailDialog::tapClose()
{
    Utils::navigatorKey()->closeRouteOf(this, QStringLiteral("close"));
}

void EbarimtMailDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(rect(), Corners::all(flex)), Qt::white);
}

QCoro::Task<void> EbarimtMailDialog::open(MemberSale sale)
{
    // With no navigator, nothing is shown.
    if (Navigator* navigator = Utils::navigatorKey())
        co_await navigator->showDialog(new EbarimtMailDialog(sale), true);
}

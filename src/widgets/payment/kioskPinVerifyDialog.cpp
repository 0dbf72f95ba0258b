/*
 * A white rounded card where staff type a PIN, with a title, a masked PIN field with a clear
 * button, and close and continue buttons. Continue, or the field's done key, runs tapSave, which
 * sends the PIN to Member::requestBranchMemberPinVerify and closes the route with "true" once it
 * is accepted. tapClose closes the route with "false". m_checking makes sure only one check runs
 * at a time.
 */
#include "widgets/payment/kioskPinVerifyDialog.h"

#include "components/button.h"
#include "components/dialogs.h"
#include "components/firstFrame.h"
#include "components/myIconButton.h"
#include "components/myText.h"
#include "components/myTextFormField.h"
#include "components/navigator.h"
#include "core/spacing.h"
#include "localizations/lang.h"
#include "models/member.h"

#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

// A centred button with white text; key is the title's translation key.
static Button* pinDialogButton(const QString& key, const QColor& fill, std::function<void()> onTap)
{
    ButtonOptions options;
    options.backgroundColor = fill;
    options.fontColor = Qt::white;
    options.mainAxisAlignment = MainAxisAlignment::center;
    options.titleKey = key;
    return new Button(std::move(onTap), options);
}

KioskPinVerifyDialog::KioskPinVerifyDialog(const QString& title, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("KioskPinVerifyDialog"));
    setFixedWidth(350);
    auto* clear = new MyIconButton(Icons::clear, IconButtonLook { .backgroundColor = Qt::transparent, .key = QStringLiteral("clearPin") });
    clear->setAccessibleName(Lang::get("clear"));
    m_pin = new MyTextFormField(Lang::get("pin"), Qt::ImhSensitiveData | Qt::ImhNoPredictiveText, Qt::EnterKeyDone,
        MyTextFormField::Options { .fontColor = Styles::dark,
            .hintText = QStringLiteral("Нууц код"),
            .onFieldSubmitted = [this](const QString&) { tapSave(); },
            .secureTxt = true,
            .suffixIcon = clear });
    m_pin->setObjectName(QStringLiteral("pin"));
    clear->setOnTap([this] { m_pin->lineEdit()->clear(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(flex3, flex3, flex3, flex3);
    layout->setSpacing(flex2);
    layout->addWidget(new MyText(title, TextStyle { .weight = 700, .size = 20, .color = Styles::dark }));
    layout->addWidget(m_pin);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pinDialogButton(QStringLiteral("close"), Styles::muted, [this] { tapClose(); }));
    buttons->addStretch(1);
    buttons->addWidget(pinDialogButton(QStringLiteral("continue"), Styles::accent, [this] { tapSave(); }));
    layout->addLayout(buttons);
    // Empties the field once more after the first frame has been painted.
    afterFirstFrame(this, [this] { m_pin->lineEdit()->clear(); });
}

void KioskPinVerifyDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(rect(), Corners::all(flex)), Qt::white);
}

QCoro::Task<void> KioskPinVerifyDialog::tapSave()
{
    // A tap or done key while a check is pending is ignored.
    if (m_checking)
        co_return;
    QPointer<KioskPinVerifyDialog> self(this);
    m_checking = true;
    const MyResult result = co_await Member::requestBranchMemberPinVerify(m_pin->lineEdit()->text());
    // The dialog may have been destroyed while the request was running.
    if (!self)
        co_return;
    if (result.status) {
        m_verified = true;
        // m_checking stays true on success, so the closing dialog takes no further taps.
        Utils::navigatorKey()->closeRouteOf(this, QStringLiteral("true"));
        co_return;
    }
    co_await showInfoDialog(QString(), result.message);
    // The PIN can be tried again only after the message box is dismissed. The guard covers a
    // dialog deleted while the box was open.
    if (self)
        m_checking = false;
}

void KioskPinVerifyDialog::tapClose()
{
    m_verified = false;
    Utils::navigatorKey()->closeRouteOf(this, QStringLiteral("false"));
}

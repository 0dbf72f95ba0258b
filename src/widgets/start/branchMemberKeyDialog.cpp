/*
 * Runs a two-step form in which the next button's action depends on m_keyStep. tapContinue sets
 * m_checking and runs the code field's validator. The validator reports an error unless the typed
 * text equals accessCode(); on a match it calls enterKeyStep, which reveals the key field and
 * retitles the button. tapSave then removes the current member, stores the key and tries a
 * branch-member sign-in with it. The route closes with "continue" only when that sign-in succeeds.
 */
#include "widgets/start/branchMemberKeyDialog.h"

#include "components/button.h"
#include "components/myIconButton.h"
#include "components/myText.h"
#include "components/myTextFormField.h"
#include "components/navigator.h"
#include "core/buildSettings.h"
#include "core/formats.h"
#include "core/spacing.h"
#include "localizations/lang.h"
#include "models/member.h"
#include "platform/clock.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

static ButtonOptions keyDialogButton(const QString& titleKey, const QColor& fill)
{
    ButtonOptions options;
    options.backgroundColor = fill;
    options.fontColor = Qt::white;
    options.mainAxisAlignment = MainAxisAlignment::center;
    options.titleKey = titleKey;
    return options;
}

BranchMemberKeyDialog::BranchMemberKeyDialog(QWidget* parent)
    : QWidget(parent)
    , m_code(new MyTextFormField(Lang::get(QStringLiteral("password")), Qt::ImhSensitiveData | Qt::ImhNoPredictiveText,
          Qt::EnterKeyNext,
          MyTextFormField::Options { .fontColor = Qt::white,
              .errorColor = Styles::readableOn(QColor::fromRgba(0xFFD32F2F), Styles::dark),
              .onFieldSubmitted = [this](const QString&) { tapContinue(); },
              .secureTxt = true,
              .validator = [this](const QString& typed) { return validateCode(typed); } }))
    , m_key(nullptr)
    , m_next(new Button([this] { m_keyStep ? void(tapSave()) : tapContinue(); }, keyDialogButton(QStringLiteral("continue"), Styles::accent)))
{
    setObjectName(QStringLiteral("BranchMemberKeyDialog"));
    // 450 wide where the window has room, the window's width on a phone.
    setMaximumWidth(450);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAutoFillBackground(true);
    QPalette panel = palette();
    panel.setColor(QPalette::Window, Styles::dark);
    setPalette(panel);

    auto* clear = new MyIconButton(Icons::clear, IconButtonLook { .backgroundColor = Qt::transparent, .iconColor = Styles::mutedOnDark, .key = QStringLiteral("clearKey") });
    // Built after the clear button it takes as suffix icon, which is why m_key starts as null. The
    // field starts with the stored key and stays hidden until the code step is passed.
    m_key = new MyTextFormField(Lang::get(QStringLiteral("key")), Qt::ImhEmailCharactersOnly, Qt::EnterKeyGo,
        MyTextFormField::Options { .fontColor = Qt::white,
            .onFieldSubmitted = [this](const QString&) { tapSave(); },
            .suffixIcon = clear });
    clear->setOnTap([this] { m_key->lineEdit()->clear(); });
    m_key->lineEdit()->setText(Utils::getBranchMemberKey());
    m_key->hide();
    m_code->setObjectName(QStringLiteral("accessCode"));
    m_key->setObjectName(QStringLiteral("branchMemberKey"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(flex3, flex3, flex3, flex3);
    layout->setSpacing(flex2);
    layout->addWidget(new MyText(QStringLiteral("Автомат тохиргоо"), TextStyle { .weight = 500, .size = 20, .color = Styles::cream }));
    layout->addWidget(m_code);
    layout->addWidget(m_key);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new Button([this] { close(QStringLiteral("cancel")); }, keyDialogButton(QStringLiteral("close"), Styles::muted)), 1);
    buttons->addWidget(m_next, 1);
    layout->addLayout(buttons);
}

QString BranchMemberKeyDialog::accessCode()
{
    // The code is rebuilt from the clock on each check, so the same typed text stops matching once
    // the formatted time changes.
    return BuildSettings::instance().accessWord + datetimeFormatterdMH.format(Clock::instance().now());
}

std::optional<QString> BranchMemberKeyDialog::validateCode(const QString& typed)
{
    // No error is reported unless tapContinue asked for a check, and none once the key step is on.
    if (!m_checking || m_keyStep)
        return std::nullopt;
    if (typed != accessCode()) {
        m_code->lineEdit()->setFocus();
        return QStringLiteral("Нууц үг буруу байна!");
    }
    // Switching steps from inside the validator means a correct code needs no second tap.
    enterKeyStep();
    return std::nullopt;
}

void BranchMemberKeyDialog::enterKeyStep()
{
    m_code->lineEdit()->clearFocus();
    m_code->lineEdit()->setReadOnly(true);
    m_keyStep = true;
    // m_checking is cleared so any later validation of the now read-only code field reports
    // nothing.
    m_checking = false;
    m_key->show();
    m_key->lineEdit()->setFocus();
    m_next->setTitle(Lang::get(QStringLiteral("save")));
}

void BranchMemberKeyDialog::tapContinue()
{
    m_checking = true;
    m_code->validate();
}

QCoro::Task<void> BranchMemberKeyDialog::tapSave()
{
    QPointer<BranchMemberKeyDialog> self(this);
    // The key is read before the first await. The stored key is replaced even when the sign-in
    // then fails.
    const QString key = m_key->text();
    m_key->lineEdit()->clearFocus();
    co_await Member::remove();
    Utils::setBranchMemberKey(key);
    const bool signedIn = co_await Member::loginBranchMemberInKey(key);
    // Widgets are touched only if the dialog survived the awaits. On failure, focus returns to the
    // key field for another try.
    if (!self)
        co_return;
    if (signedIn)
        close(QStringLiteral("continue"));
    else
        m_key->lineEdit()->setFocus();
}

void BranchMemberKeyDialog::close(const QString& result)
{
    // Only "cancel" clears both fields; a successful close keeps them.
    if (result == QLatin1String("cancel")) {
        m_code->lineEdit()->clear();
        m_key->lineEdit()->clear();
    }
    Utils::navigatorKey()->closeRouteOf(this, result);
}

/*
 * Bottom sheet for changing the password. It has old, new and repeated password fields, with one
 * shared visibility flag toggled by the eye on each field. Every edit re-checks whether the update
 * button may be active. Update sends the old and new password through the loading helper. On
 * success it saves the new password, shows an info dialog and closes the sheet's route.
 * profilePasswordModal opens the sheet through the navigator.
 */
#include "settings/profilePasswordModal.h"

#include "components/button.h"
#include "components/dialogs.h"
#include "components/modalAppBar.h"
#include "components/myTextField.h"
#include "components/navigator.h"
#include "components/nextButton.h"
#include "core/validators.h"
#include "localizations/lang.h"
#include "models/member.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

static Button* passwordSheetEye(std::function<void()> onTap)
{
    ButtonOptions o;
    o.backgroundColor = Qt::transparent;
    o.key = QStringLiteral("eye");
    o.leadingIcon = Icons::visibilityOff;
    // The eye colour is picked to be readable on the white field fill.
    o.leadingIconColor = Styles::readableOn(Styles::withOpacity(Styles::dark, 0.64), Qt::white);
    o.leadingIconSize = 20;
    return new Button(std::move(onTap), o);
}

ProfilePasswordSheet::ProfilePasswordSheet(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("profilePasswordModal"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(8);
    column->addWidget(modalAppBar(Lang::get(QStringLiteral("change_password"))));
    const char* hints[] = { "old_password", "new_password", "password_again" };
    for (int i = 0; i < 3; ++i) {
        // Each of the three eyes flips the same m_hidden flag, so all fields show or hide
        // together.
        m_eyes[i] = passwordSheetEye([this] { setHidden(!m_hidden); });
        MyTextFieldOptions o;
        o.fillColor = Qt::white;
        o.filled = true;
        o.hintText = Lang::get(QString::fromLatin1(hints[i]));
        o.key = QString::fromLatin1(hints[i]);
        o.keyboardType = KeyboardType::visiblePassword;
        o.secureTxt = true;
        o.suffixIcon = m_eyes[i];
        // A keystroke in any field, including the old password, re-evaluates the button.
        o.onChanged = [this](const QString&) { refresh(); };
        m_fields[i] = new MyTextField(o);
        auto* box = new QVBoxLayout;
        box->setContentsMargins(16, 0, 16, 0);
        box->addWidget(m_fields[i]);
        column->addLayout(box);
    }
    // The column already adds 8 of spacing, so the visible gap above the button comes to 40.
    column->addSpacing(40 - 8);
    NextButtonLook look;
    look.activeBackgroundColor = Styles::accent;
    look.activeFontColor = Qt::white;
    look.trailingIconColor = Qt::white;
    look.titleKey = QStringLiteral("update");
    look.upperCase = true;
    look.isActive = false;
    m_update = new NextButton([this] { update(); }, QString(), look);
    m_update->setObjectName(QStringLiteral("update"));
    auto* box = new QVBoxLayout;
    box->setContentsMargins(16, 0, 16, 0);
    box->addWidget(m_update);
    column->addLayout(box);
    // Puts the echo mode and the eye icons in step with the initial m_hidden value of true.
    setHidden(true);
    refresh();
    // Focus is set on a later turn of the event loop, once the sheet has been built and shown,
    // instead of while it is still being built.
    QTimer::singleShot(0, m_fields[0]->editor(), qOverload<>(&QWidget::setFocus));
}

void ProfilePasswordSheet::setHidden(bool hidden)
{
    m_hidden = hidden;
    for (int i = 0; i < 3; ++i) {
        m_fields[i]->editor()->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
        m_eyes[i]->leadingView()->setIcon(hidden ? Icons::visibilityOff : Icons::visibility);
    }
}

void ProfilePasswordSheet::refresh()
{
    const QString password = newPassword()->text();
    // The old password is not checked here. A new password and repeat that differ by even one
    // character keep the button inactive.
    m_update->setActive(Utils::validatePassword(password) && password == passwordAgain()->text());
}

QCoro::Task<void> ProfilePasswordSheet::update()
{
    const QPointer<ProfilePasswordSheet> self(this);
    // this-> is needed because the local variable oldPassword shadows the accessor.
    const QString oldPassword = this->oldPassword()->text();
    const QString password = newPassword()->text();
    const std::function<QCoro::Task<MyResult>()> request = [oldPassword, password] { return Member::requestUpdatePassword(oldPassword, password); };
    if (!co_await showLoadingWithRequest(request))
        co_return;
    // The saved password changes only after the backend has accepted it.
    Member::setSavedPassword(password);
    co_await showInfoDialog(QString(), Lang::get(QStringLiteral("password_reset_success")));
    // The sheet can be dismissed while the info dialog is open, so self is checked before closing
    // its route.
    if (self && Utils::navigatorKey())
        Utils::navigatorKey()->closeRouteOf(self);
}

QCoro::Task<void> profilePasswordModal()
{
    Navigator* navigator = Utils::navigatorKey();
    if (!navigator)
        co_return;
    co_await navigator->showBottomSheet(new ProfilePasswordSheet, Navigator::SheetOptions {.dismissible = true, .background = Styles::dark});
}

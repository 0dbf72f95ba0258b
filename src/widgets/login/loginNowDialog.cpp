/*
 * Provides the sign-in and code-approval steps used after a confirmation or a password reset. Each
 * request runs under the loading dialog. loginNowDialog offers to sign in, signs in with
 * signInMember, stores the member and closes the page that holds the form.
 */
#include "widgets/login/loginNowDialog.h"

#include "components/dialogs.h"
#include "components/navigator.h"
#include "localizations/lang.h"

#include <QPointer>

QCoro::Task<std::optional<Member>> signInMember(QString phone, QString password)
{
    const std::function<QCoro::Task<MyResult>()> tokenRequest = [phone, password] { return Member::requestToken(phone, password); };
    // An empty result means the token request failed, and the member request is never made.
    const std::optional<MyResult> token = co_await showLoadingWithRequest(tokenRequest);
    if (!token)
        co_return std::nullopt;
    const MyResult reply = co_await Member::request();
    if (!reply.status) {
        showInfoDialog(QString(), reply.message);
        co_return std::nullopt;
    }
    std::optional<Member> member = reply.dataToMember();
    // A member that cannot be read, or one with an empty id, counts as a failure.
    if (!member || member->id.isEmpty()) {
        showInfoDialog(QString(), QStringLiteral("Хэрэглэгчийн мэдээллийг уншиж чадсангүй"));
        co_return std::nullopt;
    }
    co_return member;
}

QCoro::Task<bool> approveCode(QString phone, QString code)
{
    // Example: "123" returns false at once, with no dialog and no request.
    if (code.size() != 4)
        co_return false;
    const std::function<QCoro::Task<MyResult>()> request = [phone, code] { return Member::requestPhoneApprove(phone, code); };
    // The result is true only when the loading dialog returns a result.
    co_return bool(co_await showLoadingWithRequest(request));
}

static void closeLoginOf(const QPointer<QWidget>& context)
{
    // The QPointer is null once the form is deleted, and then nothing is closed.
    if (context && Utils::navigatorKey())
        Utils::navigatorKey()->closeRouteOf(context);
}

QCoro::Task<void> loginNowDialog(QWidget* context, QString password, QString phone)
{
    const QPointer<QWidget> form(context);
    const std::optional<QString> answer = co_await showYesNoDialog(QString(), Lang::get(QStringLiteral("login_now")), Lang::get(QStringLiteral("login")));
    // Any answer but "yes" closes the page without signing in; a failed sign-in below leaves the
    // page open.
    if (answer != QLatin1String("yes")) {
        closeLoginOf(form);
        co_return;
    }
    std::optional<Member> member = co_await signInMember(phone, password);
    if (!member)
        co_return;
    member->phone = phone;
    member->password = password;
    // The phone and password are set first, so the stored credentials are the ones just used.
    co_await Member::set(*member, Member::Credentials::replace);
    closeLoginOf(form);
}

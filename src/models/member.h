#pragma once

#include "core/enums.h"
#include "core/jsonText.h"
#include "core/myResult.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <qcoro/qcorotask.h>

class Ebarimt;
struct HttpReply;

// The signed-in account, customer or staff, and its stored session.
class Member
{
public:
    QString id;
    QString code;
    QString name;
    QString mail;
    QString birthdate;
    QString imageUrl;
    QString imageBase64;
    QString image; // path of a picked picture
    bool phoneConfirmed = false;
    QString phone;
    QString password;
    QString ebarimtCode;
    qint64 isEmployee = 0;
    MemberRole role = MemberRole::user;

    static std::optional<Member> fromJson(const Json& json);
    // The stored member: nine texts, then the employee flag, which a store
    // of nine texts lacks.
    QStringList toStored() const;
    static std::optional<Member> fromStored(const QStringList& texts);

    bool IsLoggedIn() const;

    // Session.
    static void setToken(const QString& token);
    static QString getToken();
    static QCoro::Task<std::optional<Member>> get();
    // What set does with the saved phone and password: replace writes the
    // member's (empty ones included); keepSaved writes both only when the
    // member carries a password, and otherwise only a phone that it carries,
    // so a member refreshed from the backend keeps the saved password and
    // signs in again with its current phone.
    enum class Credentials { keepSaved, replace };
    static QCoro::Task<void> set(Member member, Credentials credentials = Credentials::keepSaved);
    static QCoro::Task<void> remove();
    static QCoro::Task<void> logout();
    // The saved password after a change, encrypted; the phone stays. Nothing
    // is saved when no login is ("remember_me" was off).
    static void setSavedPassword(const QString& password);
    // Empties the saved phone and password (a deleted account).
    static void forgetSavedLogin();
    static QString getSavedPhone();
    static QString getSavedPassword();
    static MemberRole getRole();
    static QString getId();
    static QCoro::Task<bool> loginBranchMemberInKey(QString key);
    static QCoro::Task<MyResult> requestToken(QString username, QString password);
    // The token request with the saved login; nothing when no member or no
    // password is saved.
    static QCoro::Task<std::optional<MyResult>> signInWithSavedLogin();
    // The token reply as a result whose data is the access token.
    static MyResult readTokenReply(const HttpReply& reply);

    // Bodies.
    static Json toMapSignup(const QString& phone, const QString& password, const QString& passwordAgain);
    static Json toMapPhoneApprove(const QString& phone, const QString& approveCode);
    static Json toMapCreatePassword(const QString& phone, const QString& approveCode, const QString& password, const QString& passwordAgain);
    static Json toMapUpdatePassword(const QString& oldPassword, const QString& password);
    static Json toMapImageBase64(const QString& imageBase64);

    // Backend requests.
    static QCoro::Task<MyResult> request(bool returnError = false);
    static QCoro::Task<MyResult> requestDelete();
    static QCoro::Task<MyResult> requestSignup(QString phone, QString password, QString passwordAgain);
    static QCoro::Task<MyResult> requestPhoneApprove(QString phone, QString approveCode);
    static QCoro::Task<MyResult> requestForgot(QString phone);
    static QCoro::Task<MyResult> requestPassword(QString phone, QString approveCode, QString password, QString passwordAgain);
    static QCoro::Task<MyResult> requestUpdatePassword(QString oldPassword, QString password);
    static QCoro::Task<MyResult> requestUpdateMail(QString mail);
    static QCoro::Task<MyResult> requestUpdateName(QString name);
    static QCoro::Task<MyResult> requestImageChange(QString imageBase64);
    static QCoro::Task<MyResult> requestWalletBalance();
    static QCoro::Task<MyResult> getGiftCards();
    static QCoro::Task<MyResult> getMemberVouchers();
    static QCoro::Task<MyResult> requestBranchMemberKey(QString key);
    static QCoro::Task<MyResult> requestDesktopKey(QString key);
    static QCoro::Task<MyResult> requestBranchMemberPinVerify(QString pin);
    static QCoro::Task<MyResult> ebarimtGetProfile(QString customerNo);
    static QCoro::Task<MyResult> ebarimtGetProfileValue(QString customerNo, QString phoneNum);
    static QCoro::Task<MyResult> ebarimtApproveQr(Ebarimt ebarimt);
};

namespace Utils {
QString getBranchMemberKey();
void setBranchMemberKey(const QString& key);
}

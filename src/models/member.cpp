/*
 * Holds the signed-in member: reads it from JSON, stores it in Preferences as a text list, keeps
 * the token in Utils::token and in the store, and runs the sign-in flows. get and set move the
 * member between the store and DataProvider, and on mobile they also pass the id to FirebaseUtils.
 * requestToken posts the login form to the token endpoint and, on success, saves the token that
 * later requests rely on. The remaining request methods wrap Utils calls with the bodies the toMap
 * helpers build.
 */
#include "models/member.h"

#include "components/dialogs.h"
#include "core/httpClient.h"
#include "core/jsonFields.h"
#include "core/myHttpOverrides.h"
#include "core/passwordCipher.h"
#include "core/preferences.h"
#include "core/utils.h"
#include "models/ebarimt.h"
#include "notification/firebaseUtils.h"
#include "providers/dataProvider.h"

#include <QUrlQuery>

// Preferences keys; the password key holds the cipher from Utils::encrypt, not the plain password.
static const QString tokenKey = QStringLiteral("token");
static const QString memberKey = QStringLiteral("member");
static const QString phoneKey = QStringLiteral("phone");
static const QString passwordKey = QStringLiteral("password");
static const QString branchMemberKeyKey = QStringLiteral("branchMemberKey");

// Every storage failure below is reported to the user this way, with an empty title.
static void showStoreFailure(const QString& description)
{
    showInfoDialog(QString(), description);
}

std::optional<Member> Member::fromJson(const Json& json)
{
    // No is_object check here; every read goes through f and ok() decides.
    JsonFields f(json);
    Member m;
    m.id = f.text("id");
    m.code = f.text("code");
    m.name = f.text("name");
    m.mail = f.text("mail");
    m.birthdate = f.text("birthdate");
    // gender, bonusPercent and created are read but not kept.
    f.optInteger("gender");
    m.imageUrl = f.text("imageUrl");
    m.phone = f.text("phone");
    m.phoneConfirmed = f.boolean("phoneConfirmed");
    m.ebarimtCode = f.text("ebarimtCode");
    m.role = f.enumeration("role", memberRoleCount, MemberRole::user);
    f.optReal("bonusPercent");
    f.optDateTime("created");
    m.isEmployee = f.integer("isEmployee");
    if (!f.ok())
        return std::nullopt;
    return m;
}

QStringList Member::toStored() const
{
    // The index of each text is fixed: fromStored reads the role at 5 and the employee flag at 9,
    // so reordering breaks members already stored. Phone and password are kept under their own
    // keys, not in this list.
    return { id, name, code, mail, imageUrl, QString::number(wireIndex(role)), birthdate, ebarimtCode,
        phoneConfirmed ? QStringLiteral("1") : QStringLiteral("0"), QString::number(isEmployee) };
}

std::optional<Member> Member::fromStored(const QStringList& texts)
{
    // Nine texts are the least a stored member has; a role that is not a number also rejects it.
    if (texts.size() < 9)
        return std::nullopt;
    bool isNumber = false;
    const int role = texts[5].toInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    Member m;
    m.id = texts[0];
    m.name = texts[1];
    m.code = texts[2];
    m.mail = texts[3];
    m.imageUrl = texts[4];
    // A numeric role outside the enum, such as -1, falls back to user instead of failing.
    m.role = role >= 0 && role < memberRoleCount ? MemberRole(role) : MemberRole::user;
    m.birthdate = texts[6];
    m.ebarimtCode = texts[7];
    m.phoneConfirmed = texts[8] == QLatin1String("1");
    // Nine texts were stored before the employee flag: no employee then.
    m.isEmployee = texts.value(9).toLongLong();
    // A birthdate parseDateTime can read is cut to yyyy-MM-dd; one it cannot read is kept as
    // stored.
    if (!m.birthdate.isEmpty()) {
        if (const std::optional<QDateTime> birth = parseDateTime(m.birthdate))
            m.birthdate = birth->toString(QStringLiteral("yyyy-MM-dd"));
    }
    return m;
}

bool Member::IsLoggedIn() const
{
    // Looks only at the token in memory, not the stored one.
    return !Utils::token.isEmpty();
}

void Member::setToken(const QString& token)
{
    // The memory token changes even when storing it fails.
    Utils::token = token;
    if (!Preferences::instance().setText(tokenKey, token))
        showStoreFailure(Preferences::instance().lastError());
}

QString Member::getToken()
{
    // Replaces the memory token with the stored one; a missing value gives an empty token.
    Utils::token = Preferences::instance().text(tokenKey).value_or(QString());
    return Utils::token;
}

QCoro::Task<std::optional<Member>> Member::get()
{
    const QStringList stored = Preferences::instance().textList(memberKey).value_or(QStringList());
    // A short or missing list signs the member out entirely through remove, which also clears the
    // token.
    if (stored.size() < 9) {
        co_await remove();
        co_return std::nullopt;
    }
    std::optional<Member> member = fromStored(stored);
    // A list long enough but unreadable, as with a non-numeric role, returns nothing and leaves
    // the store as it is.
    if (!member)
        co_return std::nullopt;
    // The provider gets the member first, and FirebaseUtils::memberId is set before
    // FirebaseUtils::set is called.
    DataProvider::instance().setMember(*member);
    if (Utils::isMobile()) {
        FirebaseUtils::memberId = member->id;
        FirebaseUtils::set();
    }
    co_return member;
}

QCoro::Task<void> Member::set(Member member, Credentials credentials)
{
    Preferences& store = Preferences::instance();
    bool written = store.setTextList(memberKey, member.toStored());
    // The login texts are rewritten on replace, or whenever the member carries a password.
    const bool writeLogin = credentials == Credentials::replace || !member.password.isEmpty();
    if (written && writeLogin) {
        const bool hasPhone = !member.phone.isEmpty();
        // Without a phone, an empty phone and the cipher of an empty password are written, wiping
        // any saved login.
        const std::optional<QString> cipher = Utils::encrypt(hasPhone ? member.password : QString());
        if (!cipher) {
            // By this point the member list is already stored, but DataProvider and Firebase are
            // not updated.
            showStoreFailure(QStringLiteral("The device gives no key for the saved password"));
            co_return;
        }
        // && stops at the first failed write, so the password is left alone when the phone write
        // fails.
        written = store.setText(phoneKey, hasPhone ? member.phone : QString()) && store.setText(passwordKey, *cipher);
    } else if (written && !member.phone.isEmpty()) {
        written = store.setText(phoneKey, member.phone);
    }
    if (!written) {
        showStoreFailure(store.lastError());
        co_return;
    }
    if (Utils::isMobile()) {
        FirebaseUtils::memberId = member.id;
        FirebaseUtils::set();
    }
    // Done last because member is moved here.
    DataProvider::instance().setMember(std::move(member));
}

QCoro::Task<void> Member::remove()
{
    // The saved phone and password are not touched here; forgetSavedLogin clears those.
    Preferences::instance().setTextList(memberKey, {});
    setToken(QString());
    FirebaseUtils::unsubscribe();
    DataProvider::instance().removeMember();
    co_return;
}

QCoro::Task<void> Member::logout()
{
    co_await remove();
    Utils::token.clear();
}

void Member::setSavedPassword(const QString& password)
{
    // Nothing is written when no phone is saved.
    if (getSavedPhone().isEmpty())
        return;
    const std::optional<QString> cipher = Utils::encrypt(password);
    if (!cipher)
        showStoreFailure(QStringLiteral("The device gives no key for the saved password"));
    else if (!Preferences::instance().setText(passwordKey, *cipher))
        showStoreFailure(Preferences::instance().lastError());
}

void Member::forgetSavedLogin()
{
    Preferences& store = Preferences::instance();
    // The password is cleared only when the phone write succeeds.
    if (!store.setText(phoneKey, QString()) || !store.setText(passwordKey, QString()))
        showStoreFailure(store.lastError());
}

QString Member::getSavedPhone()
{
    return Preferences::instance().text(phoneKey).value_or(QString());
}

QCoro::Task<std::optional<MyResult>> Member::signInWithSavedLogin()
{
    // get runs first, so a short stored list also signs the member out here.
    const std::optional<Member> member = co_await get();
    const QString password = getSavedPassword();
    // No stored member or no saved password gives nullopt; otherwise the saved phone is the
    // username.
    if (!member || password.isEmpty())
        co_return std::nullopt;
    co_return co_await requestToken(getSavedPhone(), password);
}

QString Member::getSavedPassword()
{
    const QString stored = Preferences::instance().text(passwordKey).value_or(QString());
    // When decrypt gives nothing, the dialog is shown and the password is empty, which
    // signInWithSavedLogin treats as none.
    const std::optional<QString> plain = Utils::decrypt(stored);
    if (!plain) {
        showStoreFailure(QStringLiteral("The device gives no key for the saved password"));
        return QString();
    }
    return *plain;
}

MemberRole Member::getRole()
{
    // Without a token the member in DataProvider is ignored: the role is user, and getId below
    // gives an empty id.
    return Utils::tokenIsEmpty() ? MemberRole::user : DataProvider::instance().member.role;
}

QString Member::getId()
{
    return Utils::tokenIsEmpty() ? QString() : DataProvider::instance().member.id;
}

QString Utils::getBranchMemberKey()
{
    return Preferences::instance().text(branchMemberKeyKey).value_or(QString());
}

void Utils::setBranchMemberKey(const QString& key)
{
    // A failed write is not reported here, unlike the other stored texts.
    Preferences::instance().setText(branchMemberKeyKey, key);
}

QCoro::Task<MyResult> Member::requestToken(QString username, QString password)
{
    QUrlQuery form;
    // Each value is percent-encoded before it goes into the form.
    const auto add = [&form](const char* key, const QString& value) {
        form.addQueryItem(QString::fromLatin1(key), QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    add("grant_type", QStringLiteral("password"));
    add("username", username);
    add("password", password);
    const HttpHeaders headers {
        { "Accept", "application/json" },
        { "Content-Type", "application/x-www-form-urlencoded" },
        { "lang", Utils::language.toUtf8() },
    };
    // The token request goes through plainClient with its own headers rather than Utils::post, and
    // carries the app language in lang.
    const HttpReply reply = co_await MyHttpOverrides::plainClient().send(
        "POST", QUrl(myUrl(QStringLiteral("token"))), headers, form.query(QUrl::FullyEncoded).toUtf8());
    const MyResult result = readTokenReply(reply);
    // Only a successful reply stores the token; readTokenReply put it in data as a JSON string.
    if (result.status)
        setToken(JsonText::toQString(result.data->get<std::string>()));
    co_return result;
}

MyResult Member::readTokenReply(const HttpReply& reply)
{
    // Without any HTTP status, the client's error text is used, or a fixed one when that is empty.
    if (!reply.hasStatus())
        return MyResult::error(reply.errorText.isEmpty() ? QStringLiteral("The token request got no reply") : reply.errorText);
    const std::optional<Json> body = JsonText::parse(reply.body);
    if (!body || !body->is_object())
        return MyResult::error(QStringLiteral("The token reply is not a JSON object"));
    JsonFields f(*body);
    // A non-200 reply fails with the server's error_description; the result's code is 200 either
    // way.
    if (reply.status != 200)
        return MyResult(false, 200, f.text("error_description"));
    const QString token = f.text("access_token");
    // An empty access_token counts as a failure even when f read it without error.
    if (!f.ok() || token.isEmpty())
        return MyResult(false, 200, QStringLiteral("The token reply holds no access token"));
    return MyResult(true, 200, QString(), JsonText::toStd(token));
}

QCoro::Task<bool> Member::loginBranchMemberInKey(QString key)
{
    // Named: a lambda made into a std::function inside co_await is destroyed twice by GCC 12.
    const std::function<QCoro::Task<MyResult>()> findKey = [key] { return requestBranchMemberKey(key); };
    // showLoadingWithRequest gives nothing when the key lookup fails; the saved branch member key
    // is then cleared.
    const std::optional<MyResult> found = co_await showLoadingWithRequest(findKey);
    if (!found) {
        Utils::setBranchMemberKey(QString());
        co_return false;
    }
    // An unreadable member gives a default Member, so the sign-in below is tried with its empty
    // texts.
    const Member branchMember = found->dataToMember().value_or(Member());
    // The branch member's mail is sent as the username and its code as the password.
    const std::function<QCoro::Task<MyResult>()> signIn = [branchMember] { return requestToken(branchMember.mail, branchMember.code); };
    const std::optional<MyResult> token = co_await showLoadingWithRequest(signIn);
    if (!token)
        co_return false;
    const MyResult current = co_await request();
    if (current.status) {
        if (std::optional<Member> member = current.dataToMember()) {
            // Phone and password are emptied, so set with replace writes an empty phone and the
            // cipher of an empty password, wiping any saved personal login.
            member->phone.clear();
            member->password.clear();
            co_await set(*member, Credentials::replace);
        }
    }
    // Reports whether the member could be fetched, even when it could not be read or stored.
    co_return current.status;
}

Json Member::toMapSignup(const QString& phone, const QString& password, const QString& passwordAgain)
{
    // Each helper puts its parameters under the same-named JSON keys, texts converted with
    // JsonText::toStd.
    return Json { { "phone", JsonText::toStd(phone) }, { "password", JsonText::toStd(password) }, { "passwordAgain", JsonText::toStd(passwordAgain) } };
}

Json Member::toMapPhoneApprove(const QString& phone, const QString& approveCode)
{
    return Json { { "phone", JsonText::toStd(phone) }, { "approveCode", JsonText::toStd(approveCode) } };
}

Json Member::toMapCreatePassword(const QString& phone, const QString& approveCode, const QString& password, const QString& passwordAgain)
{
    return Json { { "phone", JsonText::toStd(phone) }, { "approveCode", JsonText::toStd(approveCode) }, { "password", JsonText::toStd(password) },
        { "passwordAgain", JsonText::toStd(passwordAgain) } };
}

Json Member::toMapUpdatePassword(const QString& oldPassword, const QString& password)
{
    return Json { { "oldPassword", JsonText::toStd(oldPassword) }, { "password", JsonText::toStd(password) } };
}

Json Member::toMapImageBase64(const QString& imageBase64)
{
    return Json { { "imageBase64", JsonText::toStd(imageBase64) } };
}

// returnError is passed on to Utils::get unchanged.
QCoro::Task<MyResult> Member::request(bool returnError) { return Utils::get("member", QString(), returnError); }
QCoro::Task<MyResult> Member::requestDelete()
{
    return Utils::del("member");
}
QCoro::Task<MyResult> Member::requestSignup(QString phone, QString password, QString passwordAgain)
{
    return Utils::post("member/signup", toMapSignup(phone, password, passwordAgain));
}
QCoro::Task<MyResult> Member::requestPhoneApprove(QString phone, QString approveCode)
{
    return Utils::post("member/phone/approve", toMapPhoneApprove(phone, approveCode));
}
QCoro::Task<MyResult> Member::requestForgot(QString phone) { return Utils::get("member/forgot", Utils::query({ { "phone", phone } })); }
QCoro::Task<MyResult> Member::requestPassword(QString phone, QString approveCode, QString password, QString passwordAgain)
{
    return Utils::post("member/password", toMapCreatePassword(phone, approveCode, password, passwordAgain));
}
QCoro::Task<MyResult> Member::requestUpdatePassword(QString oldPassword, QString password)
{
    return Utils::post("member/password/update", toMapUpdatePassword(oldPassword, password));
}
QCoro::Task<MyResult> Member::requestUpdateMail(QString mail) { return Utils::get("member/mail/update", Utils::query({ { "mail", mail } })); }
QCoro::Task<MyResult> Member::requestUpdateName(QString name) { return Utils::get("member/name/update", Utils::query({ { "name", name } })); }
QCoro::Task<MyResult> Member::requestImageChange(QString imageBase64) { return Utils::post("member/image", toMapImageBase64(imageBase64)); }
QCoro::Task<MyResult> Member::requestWalletBalance() { return Utils::get("member/wallet/balance"); }
QCoro::Task<MyResult> Member::getGiftCards() { return Utils::get("member/giftCards"); }
QCoro::Task<MyResult> Member::getMemberVouchers() { return Utils::get("member/vouchers"); }
QCoro::Task<MyResult> Member::requestBranchMemberKey(QString key)
{
    return Utils::get("member/branch/member/key", Utils::query({ { "key", key } }));
}
QCoro::Task<MyResult> Member::requestDesktopKey(QString key) { return Utils::get("member/desktop/key", Utils::query({ { "key", key } })); }
QCoro::Task<MyResult> Member::requestBranchMemberPinVerify(QString pin)
{
    return Utils::get("branch/member/pin/verify", Utils::query({ { "pin", pin } }));
}
QCoro::Task<MyResult> Member::ebarimtGetProfile(QString customerNo)
{
    // phoneNum is appended empty, so the query always carries that parameter.
    return Utils::get("ebarimt/getprofile", Utils::query({ { "customerNo", customerNo } }) + QStringLiteral("&phoneNum="));
}
QCoro::Task<MyResult> Member::ebarimtGetProfileValue(QString customerNo, QString phoneNum)
{
    return Utils::get("ebarimt/getprofile/value", Utils::query({ { "customerNo", customerNo }, { "phoneNum", phoneNum } }));
}
QCoro::Task<MyResult> Member::ebarimtApproveQr(Ebarimt ebarimt) { return Utils::post("ebarimt/approveQr", ebarimt.toMap()); }

std::optional<Member> MyResult::dataToMember() const
{
    return dataToRecord(Member::fromJson, Member());
}

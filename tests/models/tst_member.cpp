/*
 * Tests Member end to end: reading from backend JSON, storing and restoring the member as a text
 * list in Preferences, the saved phone and password, sign-out, the password token request, and the
 * path, query and body of every member endpoint. State is shared through the Preferences
 * singleton, Utils::token and DataProvider::instance().member, which Member::set, get and logout
 * update together. init runs before each test function: it starts a fresh TLS FakeBackend, points
 * BuildSettings apiHost at it, removes the stored keys and clears Utils::token, so every test
 * starts signed out. cleanup then deletes that backend.
 */
#include "core/buildSettings.h"
#include "core/preferences.h"
#include "core/utils.h"
#include "fakes/fakeBackend.h"
#include "models/ebarimt.h"
#include "models/member.h"
#include "providers/dataProvider.h"
#include "testRegistry.h"

#include <QTest>

using MemberCall = std::function<QCoro::Task<MyResult>()>;
// Registering these types lets a std::function call and a FakeResponse serve as data-table columns
// for QFETCH.
Q_DECLARE_METATYPE(MemberCall)
Q_DECLARE_METATYPE(FakeResponse)

static Json memberJson()
{
    // Role 2 reads as MemberRole::manager and isEmployee is an integer, 1; the object holds no
    // password.
    return Json::parse(R"({"id":"m1","code":"C1","name":"Бат","mail":"b@x.mn","birthdate":"1990-04-05T00:00:00","gender":1,"imageUrl":"https://img/1.png","phone":"99112233","phoneConfirmed":true,"ebarimtCode":"E1","role":2,"bonusPercent":1.5,"created":"2024-01-02T03:04:05.123","isEmployee":1})");
}

class TestMember : public QObject
{
    Q_OBJECT

    FakeBackend* api = nullptr;

    // A missing key comes back as "<absent>", so comparing with an empty string means the key
    // holds empty text rather than that it was removed.
    static QString stored(const char* key) { return Preferences::instance().text(QString::fromLatin1(key)).value_or(QStringLiteral("<absent>")); }

private Q_SLOTS:
    void init();
    void cleanup();
    void readsTheBackendMember();
    void unreadableMembers_data();
    void unreadableMembers();
    void absentDataIsTheEmptyMember();
    void restoresTheStoredMember_data();
    void restoresTheStoredMember();
    void eightStoredTextsSignOut();
    void storesTheMemberWithoutLogin();
    void savedLogin_data();
    void savedLogin();
    void savedPasswordIsNotInTheClear();
    void signOutKeepsLoginAndKeys();
    void roleAndIdNeedAToken();
    void tokenRequest_data();
    void tokenRequest();
    void tokenRequestWithoutNetwork();
    void endpoints_data();
    void endpoints();
    void refusedBranchKeyForgetsTheKey();
    void branchKeySignsInWithoutSavedLogin();
};

// The backend is parented to the test object but deleted in cleanup, so every test function gets
// its own backend and its own recorded requests.
void TestMember::init()
{
    api = new FakeBackend(this);
    QVERIFY(api->listenTls());
    BuildSettings::instance().apiHost = api->host();
    // Removing these five keys drops any member, login, token or branch key left by an earlier
    // test function.
    for (const char* key : { "member", "phone", "password", "token", "branchMemberKey" })
        Preferences::instance().remove(QString::fromLatin1(key));
    Utils::token.clear();
}

void TestMember::cleanup()
{
    delete api;
}

// The backend member never carries a password, so it reads as empty; a whole-number bonusPercent
// of 2 is accepted as well as 1.5.
void TestMember::readsTheBackendMember()
{
    const std::optional<Member> m = Member::fromJson(memberJson());
    QVERIFY(m);
    QCOMPARE(m->id, QStringLiteral("m1"));
    QCOMPARE(m->role, MemberRole::manager);
    QCOMPARE(m->phoneConfirmed, true);
    QCOMPARE(m->isEmployee, 1);
    QCOMPARE(m->password, QString());
    Json wholeBonus = memberJson();
    wholeBonus["bonusPercent"] = 2;
    QVERIFY(Member::fromJson(wholeBonus));
}

// Each row replaces one key with a wrongly typed or out-of-range value. Role must be a whole
// number that is not negative and not above 3, and 1.0 is refused even though it is whole.
void TestMember::unreadableMembers_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("role above 3") << "role" << QByteArray("4");
    QTest::newRow("negative role") << "role" << QByteArray("-1");
    QTest::newRow("role as real") << "role" << QByteArray("1.0");
    QTest::newRow("created unreadable") << "created" << QByteArray(R"("yesterday")");
    QTest::newRow("bonus as text") << "bonusPercent" << QByteArray(R"("2")");
    QTest::newRow("gender as text") << "gender" << QByteArray(R"("1")");
    QTest::newRow("phoneConfirmed as text") << "phoneConfirmed" << QByteArray(R"("true")");
    QTest::newRow("name as number") << "name" << QByteArray("5");
}

// Both readers must refuse the same JSON; MyResult is built directly with status true, code 200,
// an empty message and the patched data.
void TestMember::unreadableMembers()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, value);
    Json json = memberJson();
    json[key.toStdString()] = Json::parse(value.toStdString());
    QVERIFY(!Member::fromJson(json));
    QVERIFY(!MyResult(true, 200, QString(), json).dataToMember());
}

// A successful result with no data reads as the empty member: empty id and role user.
void TestMember::absentDataIsTheEmptyMember()
{
    const std::optional<Member> m = MyResult(true, 200).dataToMember();
    QVERIFY(m);
    QCOMPARE(m->id, QString());
    QCOMPARE(m->role, MemberRole::user);
}

// The stored list keeps fields by position: 0 id, 5 role, 6 birthdate, 8 phoneConfirmed as "1", 9
// the employee flag. A role that is a number but out of range (7, -2) restores as user, while
// non-numeric role text fails the whole restore. A readable timestamp birthdate comes back as its
// date part only, and unreadable text stays as it was.
void TestMember::restoresTheStoredMember_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("birthdate");
    QTest::addColumn<qint64>("isEmployee");
    const QStringList base { "m1", "Бат", "C1", "", "", "1", "1990-04-05T00:00:00", "", "1" };
    // Nine texts, as a store written before the employee flag: no employee.
    QTest::newRow("nine texts") << base << true << 1 << "1990-04-05" << qint64(0);
    QTest::newRow("tenth text, an employee") << base + QStringList { "1" } << true << 1 << "1990-04-05" << qint64(1);
    QTest::newRow("tenth text, no employee") << base + QStringList { "0" } << true << 1 << "1990-04-05" << qint64(0);
    QTest::newRow("unreadable tenth text reads no employee") << base + QStringList { "x" } << true << 1 << "1990-04-05" << qint64(0);
    QStringList roleSeven = base;
    roleSeven[5] = "7";
    QTest::newRow("role 7 reads as user") << roleSeven << true << 0 << "1990-04-05" << qint64(0);
    QStringList roleNegative = base;
    roleNegative[5] = "-2";
    QTest::newRow("negative role reads as user") << roleNegative << true << 0 << "1990-04-05" << qint64(0);
    QStringList roleText = base;
    roleText[5] = "x";
    QTest::newRow("role x restores nothing") << roleText << false << 0 << "" << qint64(0);
    QStringList oddBirth = base;
    oddBirth[6] = "spring";
    QTest::newRow("unreadable birthdate stays") << oddBirth << true << 1 << "spring" << qint64(0);
}

// Member::get restores from Preferences and also installs the result as DataProvider's member,
// which the last two checks confirm.
void TestMember::restoresTheStoredMember()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, restored);
    Preferences::instance().setTextList(QStringLiteral("member"), texts);
    const std::optional<Member> m = QCoro::waitFor(Member::get());
    QCOMPARE(bool(m), restored);
    if (!restored)
        return;
    QFETCH(int, role);
    QFETCH(QString, birthdate);
    QFETCH(qint64, isEmployee);
    QCOMPARE(int(m->role), role);
    QCOMPARE(m->birthdate, birthdate);
    QCOMPARE(m->phoneConfirmed, true);
    QCOMPARE(m->isEmployee, isEmployee);
    QCOMPARE(DataProvider::instance().member.id, QStringLiteral("m1"));
    QCOMPARE(DataProvider::instance().member.isEmployee, isEmployee);
}

// Eight texts are fewer than any stored layout, so get fails and signs out: the member list is
// cleared, the stored token becomes empty text and Utils::token is cleared. The token is set first
// so that clearing can be seen.
void TestMember::eightStoredTextsSignOut()
{
    Preferences::instance().setTextList(QStringLiteral("member"), QStringList(8, QStringLiteral("x")));
    Member::setToken(QStringLiteral("t"));
    QVERIFY(!QCoro::waitFor(Member::get()));
    QCOMPARE(Preferences::instance().textList(QStringLiteral("member")), QStringList());
    QCOMPARE(stored("token"), QString());
    QCOMPARE(Utils::token, QString());
}

// The nine texts of old, then the employee flag: a build that reads nine
// still restores the member, and this one restores the flag.
void TestMember::storesTheMemberWithoutLogin()
{
    // replace mode with the backend member stores its phone under its own key and an empty
    // password, since the backend sends none.
    Member m = *Member::fromJson(memberJson());
    QCoro::waitFor(Member::set(m, Member::Credentials::replace));
    QCOMPARE(Preferences::instance().textList(QStringLiteral("member")),
        QStringList({ "m1", "Бат", "C1", "b@x.mn", "https://img/1.png", "2", "1990-04-05T00:00:00", "E1", "1", "1" }));
    QCOMPARE(stored("phone"), QStringLiteral("99112233"));
    QCOMPARE(stored("password"), QString());
    // Dropping the in-memory member forces get to read the stored list, so the tenth text must
    // carry the employee flag back.
    DataProvider::instance().removeMember();
    QCOMPARE(QCoro::waitFor(Member::get())->isEmployee, 1);
    QCOMPARE(DataProvider::instance().member.isEmployee, 1);
}

// With replace, the typed phone and password are saved as given, and an empty phone empties both.
// With keepSaved, the saved password survives, a non-empty new phone replaces the saved one, and
// an empty phone keeps the old one.
void TestMember::savedLogin_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("savedPhone");
    QTest::addColumn<QString>("savedPassword");
    QTest::newRow("sign-in keeps the typed password") << "88001122" << "New12345" << true << "88001122" << "New12345";
    QTest::newRow("no phone empties both") << "" << "New12345" << true << "" << "";
    QTest::newRow("phone without password empties the password") << "88001122" << "" << true << "88001122" << "";
    QTest::newRow("refreshed member keeps the saved login") << "99112233" << "" << false << "99112233" << "Secret12";
    QTest::newRow("refreshed member with a new phone saves it") << "88001122" << "" << false << "88001122" << "Secret12";
    QTest::newRow("restored member keeps the saved login") << "" << "" << false << "99112233" << "Secret12";
}

// The first set always saves a phone and password, so each row shows what the second set keeps or
// overwrites; the in-memory member is switched to m2 in every case.
void TestMember::savedLogin()
{
    QFETCH(QString, phone);
    QFETCH(QString, password);
    QFETCH(bool, replace);
    Member first;
    first.phone = QStringLiteral("99112233");
    first.password = QStringLiteral("Secret12");
    QCoro::waitFor(Member::set(first, Member::Credentials::replace));

    Member next;
    next.id = QStringLiteral("m2");
    next.phone = phone;
    next.password = password;
    QCoro::waitFor(Member::set(next, replace ? Member::Credentials::replace : Member::Credentials::keepSaved));
    QTEST(Member::getSavedPhone(), "savedPhone");
    QTEST(Member::getSavedPassword(), "savedPassword");
    QCOMPARE(DataProvider::instance().member.id, QStringLiteral("m2"));
}

// The saved password must not appear as plain bytes in the preferences file, and the file must
// grant no read permission to group or others.
void TestMember::savedPasswordIsNotInTheClear()
{
    Member m;
    m.phone = QStringLiteral("99112233");
    m.password = QStringLiteral("Secret12");
    QCoro::waitFor(Member::set(m, Member::Credentials::replace));
    QFile file(Preferences::path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("Secret12"));
    QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

// Logout clears the token in memory and in storage, the stored member list and DataProvider's
// member. The saved phone, saved password and branch member key are all kept for the next sign-in.
void TestMember::signOutKeepsLoginAndKeys()
{
    Member m = *Member::fromJson(memberJson());
    m.password = QStringLiteral("Secret12");
    QCoro::waitFor(Member::set(m, Member::Credentials::replace));
    Member::setToken(QStringLiteral("t"));
    Utils::setBranchMemberKey(QStringLiteral("K-1"));
    QCoro::waitFor(Member::logout());
    QCOMPARE(Utils::token, QString());
    QCOMPARE(stored("token"), QString());
    QCOMPARE(Preferences::instance().textList(QStringLiteral("member")), QStringList());
    QCOMPARE(Member::getSavedPhone(), QStringLiteral("99112233"));
    QCOMPARE(Member::getSavedPassword(), QStringLiteral("Secret12"));
    QCOMPARE(Utils::getBranchMemberKey(), QStringLiteral("K-1"));
    QCOMPARE(DataProvider::instance().member.id, QString());
}

// getRole and getId report the user role and an empty id whenever Utils::token is empty, even with
// a chef installed in DataProvider.
void TestMember::roleAndIdNeedAToken()
{
    Member chef;
    chef.id = QStringLiteral("c1");
    chef.role = MemberRole::chef;
    DataProvider::instance().setMember(chef);
    Utils::token.clear();
    QCOMPARE(Member::getRole(), MemberRole::user);
    QCOMPARE(Member::getId(), QString());
    Utils::token = QStringLiteral("t");
    QCOMPARE(Member::getRole(), MemberRole::chef);
    QCOMPARE(Member::getId(), QStringLiteral("c1"));
}

// A granted reply replaces the token with T2. A reply without a usable access_token (missing,
// empty or numeric) fails with a fixed message, and a body that is not an object fails with code
// 0. In every failure row the earlier token T1 stays both in memory and in storage.
void TestMember::tokenRequest_data()
{
    QTest::addColumn<FakeResponse>("response");
    QTest::addColumn<bool>("status");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("token");
    QTest::newRow("granted") << FakeResponse::json(Json { { "access_token", "T2" } }) << true << 200 << "" << "T2";
    QTest::newRow("refused") << FakeResponse::json(Json { { "error_description", "Буруу" } }, 400) << false << 200 << "Буруу" << "T1";
    QTest::newRow("200 without token") << FakeResponse::json(Json { { "token_type", "bearer" } }) << false << 200
                                       << "The token reply holds no access token" << "T1";
    QTest::newRow("200 with empty token") << FakeResponse::json(Json { { "access_token", "" } }) << false << 200
                                          << "The token reply holds no access token" << "T1";
    QTest::newRow("200 with numeric token") << FakeResponse::json(Json { { "access_token", 5 } }) << false << 200
                                            << "The token reply holds no access token" << "T1";
    FakeResponse list;
    list.body = "[]";
    QTest::newRow("body not an object") << list << false << 0 << "The token reply is not a JSON object" << "T1";
}

// T1 is set first so the failing rows can show it survives. The username's space and the
// password's + & = % must come back unchanged from form decoding, grant_type must be the first
// form field, and no Authorization header may be sent even though a token is held.
void TestMember::tokenRequest()
{
    QFETCH(FakeResponse, response);
    Member::setToken(QStringLiteral("T1"));
    Utils::language = QStringLiteral("ko");
    api->replace("POST", "token", response);
    const MyResult result = QCoro::waitFor(Member::requestToken(QStringLiteral("9911 2233"), QStringLiteral("Ab1+&=%x")));
    QTEST(result.status, "status");
    QTEST(result.code, "code");
    QTEST(result.message, "message");
    QTEST(Utils::token, "token");
    QTEST(stored("token"), "token");

    const FakeRequest seen = api->requests().last();
    QCOMPARE(seen.body.left(seen.body.indexOf('&')), QByteArray("grant_type=password"));
    QCOMPARE(seen.formValue(QStringLiteral("username")), QStringLiteral("9911 2233"));
    QCOMPARE(seen.formValue(QStringLiteral("password")), QStringLiteral("Ab1+&=%x"));
    QCOMPARE(seen.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(seen.header("Accept"), QByteArray("application/json"));
    QCOMPARE(seen.header("lang"), QByteArray("ko"));
    QVERIFY(!seen.hasHeader("Authorization"));
}

// With apiHost pointed away from the fake backend, the request fails before any HTTP reply: status
// false, code 0 and some message.
void TestMember::tokenRequestWithoutNetwork()
{
    BuildSettings::instance().apiHost = QStringLiteral("127.0.0.1:1");
    const MyResult result = QCoro::waitFor(Member::requestToken(QStringLiteral("a"), QStringLiteral("b")));
    QCOMPARE(result.status, false);
    QCOMPARE(result.code, 0);
    QVERIFY(!result.message.isEmpty());
}

// Each row holds a call as a lambda with the method, query and body it must produce; bodies are
// compact JSON in field order. Query values are percent-encoded, including + and space, & and @, =
// and the UTF-8 bytes of Cyrillic text. The profile lookup without a phone still sends an empty
// phoneNum.
void TestMember::endpoints_data()
{
    QTest::addColumn<MemberCall>("call");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QByteArray>("body");
    const auto row = [](const char* name, MemberCall call, const char* method, const char* path, const char* query, const char* body) {
        QTest::newRow(name) << call << QByteArray(method) << QString::fromLatin1(path) << QString::fromUtf8(query) << QByteArray(body);
    };
    row("member", [] { return Member::request(); }, "GET", "member", "", "");
    row("delete", [] { return Member::requestDelete(); }, "DELETE", "member", "", "");
    row("signup", [] { return Member::requestSignup("99", "Pw1", "Pw1"); }, "POST", "member/signup", "",
        R"({"phone":"99","password":"Pw1","passwordAgain":"Pw1"})");
    row("approve", [] { return Member::requestPhoneApprove("99", "1234"); }, "POST", "member/phone/approve", "",
        R"({"phone":"99","approveCode":"1234"})");
    row("forgot", [] { return Member::requestForgot("+976 99"); }, "GET", "member/forgot", "phone=%2B976%2099", "");
    row("password", [] { return Member::requestPassword("99", "12", "A", "A"); }, "POST", "member/password", "",
        R"({"phone":"99","approveCode":"12","password":"A","passwordAgain":"A"})");
    row("update password", [] { return Member::requestUpdatePassword("o", "n"); }, "POST", "member/password/update", "",
        R"({"oldPassword":"o","password":"n"})");
    row("mail", [] { return Member::requestUpdateMail("a&b@x.mn"); }, "GET", "member/mail/update", "mail=a%26b%40x.mn", "");
    row("name", [] { return Member::requestUpdateName("Бат"); }, "GET", "member/name/update", "name=%D0%91%D0%B0%D1%82", "");
    row("image", [] { return Member::requestImageChange("QUJD"); }, "POST", "member/image", "", R"({"imageBase64":"QUJD"})");
    row("wallet", [] { return Member::requestWalletBalance(); }, "GET", "member/wallet/balance", "", "");
    row("gift cards", [] { return Member::getGiftCards(); }, "GET", "member/giftCards", "", "");
    row("vouchers", [] { return Member::getMemberVouchers(); }, "GET", "member/vouchers", "", "");
    row("branch key", [] { return Member::requestBranchMemberKey("k=1"); }, "GET", "member/branch/member/key", "key=k%3D1", "");
    row("desktop key", [] { return Member::requestDesktopKey("D1"); }, "GET", "member/desktop/key", "key=D1", "");
    row("pin", [] { return Member::requestBranchMemberPinVerify("0042"); }, "GET", "branch/member/pin/verify", "pin=0042", "");
    row("profile", [] { return Member::ebarimtGetProfile("AA12"); }, "GET", "ebarimt/getprofile", "customerNo=AA12&phoneNum=", "");
    row("profile value", [] { return Member::ebarimtGetProfileValue("AA12", "99"); }, "GET", "ebarimt/getprofile/value",
        "customerNo=AA12&phoneNum=99", "");
    row("approve qr", [] { return Member::ebarimtApproveQr(Ebarimt { "AA12", "QR" }); }, "POST", "ebarimt/approveQr", "",
        R"({"customerNo":"AA12","qrData":"QR"})");
}

// Every route answers with an empty envelope, so each call must report success; the last recorded
// request is the one that call sent.
void TestMember::endpoints()
{
    QFETCH(MemberCall, call);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    api->on(method, path, FakeResponse::envelope());
    QCOMPARE(QCoro::waitFor(call()).status, true);
    const FakeRequest seen = api->requests().last();
    QCOMPARE(seen.method, method);
    QTEST(seen.query, "query");
    QTEST(seen.body, "body");
}

// A refused branch key returns false and erases the stored key, and no token request is made after
// the refusal.
void TestMember::refusedBranchKeyForgetsTheKey()
{
    Utils::setBranchMemberKey(QStringLiteral("K-1"));
    api->replace("GET", "member/branch/member/key", FakeResponse::failure(QStringLiteral("Түлхүүр олдсонгүй")));
    QCOMPARE(QCoro::waitFor(Member::loginBranchMemberInKey(QStringLiteral("K-1"))), false);
    QCOMPARE(Utils::getBranchMemberKey(), QString());
    QCOMPARE(api->count(QStringLiteral("token")), 0);
}

// A saved login exists first. The key lookup returns a member, whose mail and code are then used
// as the token username and password. The new token BT is kept, the saved phone and password are
// emptied, and the member fetched afterwards (role 2) becomes DataProvider's manager.
void TestMember::branchKeySignsInWithoutSavedLogin()
{
    Member first;
    first.phone = QStringLiteral("99112233");
    first.password = QStringLiteral("Secret12");
    QCoro::waitFor(Member::set(first, Member::Credentials::replace));
    Json branchMember = memberJson();
    api->replace("GET", "member/branch/member/key", FakeResponse::envelope(branchMember));
    api->replace("POST", "token", FakeResponse::json(Json { { "access_token", "BT" } }));
    api->replace("GET", "member", FakeResponse::envelope(branchMember));
    QCOMPARE(QCoro::waitFor(Member::loginBranchMemberInKey(QStringLiteral("K-9"))), true);
    const FakeRequest token = api->requests(QStringLiteral("token")).first();
    QCOMPARE(token.formValue(QStringLiteral("username")), QStringLiteral("b@x.mn"));
    QCOMPARE(token.formValue(QStringLiteral("password")), QStringLiteral("C1"));
    QCOMPARE(Utils::token, QStringLiteral("BT"));
    QCOMPARE(Member::getSavedPhone(), QString());
    QCOMPARE(Member::getSavedPassword(), QString());
    QCOMPARE(DataProvider::instance().member.role, MemberRole::manager);
}

KELVARO_TEST(TestMember)
#include "tst_member.moc"

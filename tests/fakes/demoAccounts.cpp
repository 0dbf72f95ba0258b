/*
 * Keeps the demo's members as an in-memory JSON array and answers the fake backend's account
 * routes from it. The constructor registers each route as a lambda that calls a member function of
 * this object. A request's member is found by matching its Authorization header against the bearer
 * token built from each member's code. Sign-up, confirmation and password-reset routes find
 * members by phone instead. Every member sent back in a reply goes through publicMember, and
 * pictures are served by registering a fixed GET route per image on the same backend.
 */
#include "fakes/demoAccounts.h"
#include "fakes/demoText.h"

#include <QImage>
#include <QPainter>
#include <QBuffer>

using DemoText::text;

// The bearer token a member signs in with is "demo-" followed by its code. Two members with the
// same code would therefore share a token, and indexOfToken would resolve it to the first of them
// in the list.
static QString demoToken(const Json& member)
{
    return QStringLiteral("demo-") + JsonText::toQString(member.value("code", std::string()));
}

// Returns the string at key in an object body, or an empty QString when body is not an object,
// lacks the key or holds a non-string there. Callers treat the empty result as missing, so a
// numeric phone reads as no phone.
static QString bodyText(const Json& body, const char* key)
{
    return body.is_object() && body.contains(key) && body[key].is_string() ? JsonText::toQString(body[key].get<std::string>()) : QString();
}

// A round picture for the demo customer.
static QByteArray customerAvatar()
{
    // Draws a small circle above a wider ellipse on a 128×128 ARGB image and returns it
    // PNG-encoded in memory. The lower ellipse runs past the bottom edge (76 + 80 > 128).
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(0xFFF3DAC0));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(0xFFFA7A50));
    painter.drawEllipse(QRectF(40, 20, 48, 48));
    painter.drawEllipse(QRectF(16, 76, 96, 80));
    // Ending the painter before saving makes sure all drawing has reached the image.
    painter.end();
    QByteArray png;
    // The buffer writes straight into png, so the encoded bytes are there once save returns.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

DemoAccounts::DemoAccounts(FakeBackend& api, Json members)
    : m_api(api)
    , m_members(std::move(members))
{
    // Only the member with this phone gets a served picture, whose URL points at a GET route on
    // the same backend. When the fixture has no such member, no image route is registered.
    if (Json* customer = memberOfPhone(QStringLiteral("99112233")))
        (*customer)["imageUrl"] = text(serveImage(QStringLiteral("customer.png"), customerAvatar(), "image/png"));
    api.on("POST", QStringLiteral("token"), [this](const FakeRequest& r) { return token(r); });
    api.on("GET", QStringLiteral("member"), [this](const FakeRequest& r) {
        const Json* member = memberOfToken(r);
        return member ? FakeResponse::envelope(publicMember(*member)) : unauthorized();
    });
    // A desktop device signs in by the key it stores: the first member whose deviceKey equals the
    // query key is returned. An empty key never matches, even a member with an empty deviceKey.
    api.on("GET", QStringLiteral("member/desktop/key"), [this](const FakeRequest& r) {
        const std::string key = text(r.queryValue(QStringLiteral("key")));
        for (const Json& member : m_members)
            if (!key.empty() && member.value("deviceKey", "") == key)
                return FakeResponse::envelope(publicMember(member));
        return FakeResponse::failure(QStringLiteral("Төхөөрөмжийн түлхүүр олдсонгүй"));
    });
    // Any key other than cookBranchMemberKey fails. With the right key, the first member whose
    // role is 1 is returned, or a failure when no member has that role.
    api.on("GET", QStringLiteral("member/branch/member/key"), [this](const FakeRequest& r) {
        for (const Json& member : m_members)
            if (member.value("role", 0) == 1 && r.queryValue(QStringLiteral("key")) == cookBranchMemberKey)
                return FakeResponse::envelope(publicMember(member));
        return FakeResponse::failure(QStringLiteral("Түлхүүр олдсонгүй"));
    });
    api.on("POST", QStringLiteral("member/signup"), [this](const FakeRequest& r) { return signUp(r); });
    api.on("POST", QStringLiteral("member/phone/approve"), [this](const FakeRequest& r) { return approve(r); });
    // Only checks that the phone is registered; newPassword later accepts the fixed approveCode
    // for it.
    api.on("GET", QStringLiteral("member/forgot"), [this](const FakeRequest& r) {
        return memberOfPhone(r.queryValue(QStringLiteral("phone"))) ? FakeResponse::envelope()
                                                                     : FakeResponse::failure(QStringLiteral("Утасны дугаар бүртгэлгүй байна"));
    });
    api.on("POST", QStringLiteral("member/password"), [this](const FakeRequest& r) { return newPassword(r); });
    api.on("POST", QStringLiteral("member/password/update"), [this](const FakeRequest& r) { return updatePassword(r); });
    // The field name doubles as the query parameter name, so ?name=A sets the member's "name" to
    // "A".
    api.on("GET", QStringLiteral("member/name/update"), [this](const FakeRequest& r) { return update(r, "name"); });
    api.on("GET", QStringLiteral("member/mail/update"), [this](const FakeRequest& r) { return update(r, "mail"); });
    api.on("POST", QStringLiteral("member/image"), [this](const FakeRequest& r) { return uploadImage(r); });
    api.on("DELETE", QStringLiteral("member"), [this](const FakeRequest& r) { return remove(r); });
}

// Takes the member by value, so the stored member keeps password and deviceKey and only the
// returned copy loses them.
Json DemoAccounts::publicMember(Json member)
{
    member.erase("password");
    member.erase("deviceKey");
    return member;
}

std::optional<size_t> DemoAccounts::indexOfToken(const FakeRequest& request) const
{
    // The header is compared byte for byte, so a lower-case scheme or extra spaces fail. Returns
    // the first matching index, or nullopt when the header is absent or no member matches.
    const QByteArray authorization = request.header("Authorization");
    for (size_t i = 0; i < m_members.size(); ++i)
        if (authorization == "Bearer " + demoToken(m_members[i]).toUtf8())
            return i;
    return std::nullopt;
}

QString DemoAccounts::phoneOfToken(const FakeRequest& request) const
{
    const std::optional<size_t> index = indexOfToken(request);
    return index ? QString::fromStdString(m_members[*index].value("phone", "")) : QString();
}

Json* DemoAccounts::memberOfToken(const FakeRequest& request)
{
    const std::optional<size_t> index = indexOfToken(request);
    // The pointer points into m_members and is invalidated by push_back in signUp or erase in
    // remove, so it is used only within one request.
    return index ? &m_members[*index] : nullptr;
}

const Json* DemoAccounts::memberOf(const FakeRequest& request) const
{
    const std::optional<size_t> index = indexOfToken(request);
    return index ? &m_members[*index] : nullptr;
}

void DemoAccounts::setEbarimtCode(const FakeRequest& request, const QString& code)
{
    // Does nothing when the request carries no member's token.
    if (Json* member = memberOfToken(request))
        (*member)["ebarimtCode"] = text(code);
}

Json* DemoAccounts::memberOfPhone(const QString& phone)
{
    // An empty phone never matches, so a missing field gives nullptr rather than a member whose
    // phone is empty.
    for (Json& member : m_members)
        if (!phone.isEmpty() && member.value("phone", "") == text(phone))
            return &member;
    return nullptr;
}

FakeResponse DemoAccounts::unauthorized()
{
    // Only the status is set; everything else keeps FakeResponse's defaults.
    FakeResponse refused;
    refused.status = 401;
    return refused;
}

FakeResponse DemoAccounts::token(const FakeRequest& request) const
{
    const std::string username = text(request.formValue(QStringLiteral("username")));
    const std::string password = text(request.formValue(QStringLiteral("password")));
    // Three ways to sign in are tried for each member in list order: phone or code with the
    // password; mail with the code as the password; or, for a member holding a deviceKey, its code
    // as both username and password. For example, "U0003"/"U0003" signs in a device member whose
    // code is U0003.
    for (const Json& member : m_members) {
        const bool byPassword = (member.value("phone", "") == username || member.value("code", "") == username)
            && member.value("password", "") == password;
        const bool byKey = member.value("mail", "") == username && member.value("code", "") == password;
        // A member found by its device key signs in with its code.
        const bool byDevice = member.contains("deviceKey") && member.value("code", "") == username
            && member.value("code", "") == password;
        // The empty-username check keeps members with an empty phone, code or mail from matching a
        // blank form.
        if (!username.empty() && (byPassword || byKey || byDevice))
            return FakeResponse::json(Json { { "access_token", text(demoToken(member)) }, { "token_type", "bearer" } });
    }
    // A failure takes the OAuth token-error shape with status 400 instead of the backend's
    // envelope.
    return FakeResponse::json(Json { { "error", "invalid_grant" }, { "error_description", "Нэвтрэх нэр эсвэл нууц үг буруу байна" } }, 400);
}

FakeResponse DemoAccounts::signUp(const FakeRequest& request)
{
    const Json body = request.json().value_or(Json());
    const QString phone = bodyText(body, "phone");
    // Duplicate phones are refused first. An empty phone is never a duplicate, because
    // memberOfPhone never matches it, so the next check refuses it with the password-mismatch
    // message.
    if (memberOfPhone(phone))
        return FakeResponse::failure(QStringLiteral("Утасны дугаар бүртгэлтэй байна"));
    if (phone.isEmpty() || bodyText(body, "password") != bodyText(body, "passwordAgain"))
        return FakeResponse::failure(QStringLiteral("Нууц үг таарахгүй байна"));
    // The number is the list size plus one. With 3 members it gives 4, so the id is "a1c0de"
    // followed by 4 zero-padded to 26 digits, and the code is "U0004".
    const int number = int(m_members.size()) + 1;
    Json member { { "id", text(QStringLiteral("a1c0de%1").arg(number, 26, 10, QLatin1Char('0'))) },
        { "code", text(QStringLiteral("U%1").arg(number, 4, 10, QLatin1Char('0'))) }, { "name", "" }, { "mail", "" }, { "birthdate", "" },
        { "imageUrl", "" }, { "phone", text(phone) }, { "phoneConfirmed", false }, { "ebarimtCode", "" }, { "role", 0 },
        { "isEmployee", 0 }, { "password", text(bodyText(body, "password")) } };
    // The stored member keeps its password, while the reply goes through publicMember.
    // phoneConfirmed stays false until approve succeeds.
    m_members.push_back(member);
    return FakeResponse::envelope(publicMember(member));
}

FakeResponse DemoAccounts::approve(const FakeRequest& request)
{
    const Json body = request.json().value_or(Json());
    Json* member = memberOfPhone(bodyText(body, "phone"));
    // An unknown phone and a wrong code get the same failure.
    if (!member || bodyText(body, "approveCode") != approveCode)
        return FakeResponse::failure(QStringLiteral("Баталгаажуулах код буруу байна"));
    (*member)["phoneConfirmed"] = true;
    return FakeResponse::envelope();
}

FakeResponse DemoAccounts::newPassword(const FakeRequest& request)
{
    const Json body = request.json().value_or(Json());
    Json* member = memberOfPhone(bodyText(body, "phone"));
    if (!member || bodyText(body, "approveCode") != approveCode)
        return FakeResponse::failure(QStringLiteral("Баталгаажуулах код буруу байна"));
    // The repeated password is checked only after the phone and code have passed.
    if (bodyText(body, "password") != bodyText(body, "passwordAgain"))
        return FakeResponse::failure(QStringLiteral("Нууц үг таарахгүй байна"));
    (*member)["password"] = text(bodyText(body, "password"));
    return FakeResponse::envelope();
}

FakeResponse DemoAccounts::updatePassword(const FakeRequest& request)
{
    Json* member = memberOfToken(request);
    if (!member)
        return unauthorized();
    const Json body = request.json().value_or(Json());
    // The old password is compared as plain text with the stored one; a member without a stored
    // password compares as an empty string.
    if (member->value("password", "") != text(bodyText(body, "oldPassword")))
        return FakeResponse::failure(QStringLiteral("Хуучин нууц үг буруу байна"));
    (*member)["password"] = text(bodyText(body, "password"));
    return FakeResponse::envelope();
}

FakeResponse DemoAccounts::update(const FakeRequest& request, const char* key)
{
    Json* member = memberOfToken(request);
    if (!member)
        return unauthorized();
    (*member)[key] = text(request.queryValue(QString::fromLatin1(key)));
    return FakeResponse::envelope();
}

QString DemoAccounts::serveImage(const QString& name, const QByteArray& bytes, const QByteArray& contentType)
{
    FakeResponse image;
    image.body = bytes;
    image.contentType = contentType;
    // The picture lives as a route on this backend, so the returned URL answers with these bytes
    // and content type only through this FakeBackend.
    m_api.on("GET", QStringLiteral("images/") + name, image);
    return m_api.baseUrl() + QStringLiteral("images/") + name;
}

FakeResponse DemoAccounts::uploadImage(const FakeRequest& request)
{
    Json* member = memberOfToken(request);
    if (!member)
        return unauthorized();
    // A missing or non-string imageBase64 decodes to no bytes, which QImage cannot read, so it
    // ends in the failure below.
    const QByteArray bytes = QByteArray::fromBase64(bodyText(request.json().value_or(Json()), "imageBase64").toLatin1());
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return FakeResponse::failure(QStringLiteral("Зураг уншигдсангүй"));
    // m_uploads is incremented only after the image check passes, so successful uploads are named
    // upload-1.png, upload-2.png and so on.
    const QString name = QStringLiteral("upload-%1.png").arg(++m_uploads);
    const QString url = serveImage(name, bytes, "image/png");
    (*member)["imageUrl"] = text(url);
    return FakeResponse::envelope(Json { { "url", text(url) } });
}

FakeResponse DemoAccounts::remove(const FakeRequest& request)
{
    Json* member = memberOfToken(request);
    if (!member)
        return unauthorized();
    // Removes by id rather than through the pointer, erasing only the first member with that id.
    // From then on the removed member's token matches nobody.
    const std::string id = member->value("id", "");
    for (auto it = m_members.begin(); it != m_members.end(); ++it)
        if (it->value("id", "") == id) {
            m_members.erase(it);
            break;
        }
    return FakeResponse::envelope();
}

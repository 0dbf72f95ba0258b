/*
 * Encrypts and decrypts a saved password text with AES-128 in CTR mode through OpenSSL. The key is
 * rebuilt on every call: key() takes an HMAC-SHA256 of the device code, keyed with a 32-byte
 * secret that installSecret() reads from a file beside the preference store or creates there, and
 * keeps the first 16 bytes. encrypt() pads the UTF-8 text, enciphers it under a fresh random IV
 * and returns the IV plus the ciphertext in Base64. decrypt() reverses each step, so both depend
 * on the same device code and the same secret file.
 */
#include "core/passwordCipher.h"

#include "core/device.h"
#include "core/preferences.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <openssl/evp.h>

static constexpr int blockSize = 16;

// Fills whole 32-bit words, so every byte is filled only when count is a multiple of 4; each
// caller here asks for 16 or 32.
static QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), count / 4);
    return bytes;
}

// AES-128-CTR both ways; empty on a library failure.
static std::optional<QByteArray> aesCtr(const QByteArray& key, const QByteArray& iv, const QByteArray& input)
{
    // The same call serves decrypt(), since CTR enciphers and deciphers alike; the smart pointer
    // frees the context on every return path, including the early failure.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // One block of extra room for whatever the final call may write; the array is cut to the real
    // length afterwards.
    QByteArray output(input.size() + blockSize, Qt::Uninitialized);
    int written = 0;
    int last = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(input.constData());
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    if (!ctx
        || EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_ctr(), nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
               reinterpret_cast<const unsigned char*>(iv.constData())) != 1
        || EVP_EncryptUpdate(ctx.get(), out, &written, in, int(input.size())) != 1
        || EVP_EncryptFinal_ex(ctx.get(), out + written, &last) != 1)
        return std::nullopt;
    output.resize(written + last);
    return output;
}

// PKCS7 padding always adds 1 to 16 bytes, each holding the count: 13 bytes get three 0x03 bytes,
// and 16 bytes get a whole extra block of sixteen 0x10.
static QByteArray pad(QByteArray bytes)
{
    const int count = blockSize - int(bytes.size() % blockSize);
    bytes.append(QByteArray(count, char(count)));
    return bytes;
}

static std::optional<QByteArray> unpad(QByteArray bytes)
{
    // Rejects a plain text that is not whole blocks, a last byte outside 1..16, or any pad byte
    // that differs from it; each case makes decrypt() return "".
    if (bytes.isEmpty() || bytes.size() % blockSize != 0)
        return std::nullopt;
    const int count = static_cast<unsigned char>(bytes.back());
    if (count < 1 || count > blockSize)
        return std::nullopt;
    for (qsizetype i = bytes.size() - count; i < bytes.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) != count)
            return std::nullopt;
    bytes.chop(count);
    return bytes;
}

QString PasswordCipher::secretPath()
{
    return QFileInfo(Preferences::path()).absolutePath() + QStringLiteral("/device.secret");
}

QByteArray PasswordCipher::installSecret()
{
    // A stored secret is reused only when it is exactly 32 bytes; a missing, shorter or longer
    // file is replaced by a fresh one.
    QFile file(secretPath());
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray secret = file.readAll();
        if (secret.size() == 32)
            return secret;
        file.close();
    }
    const QByteArray secret = randomBytes(32);
    // Owner-only permissions are given at creation and set again, so a file that already existed
    // with wider rights is narrowed too.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.write(secret);
    }
    return secret;
}

std::optional<QByteArray> PasswordCipher::key()
{
    const std::optional<QString> deviceCode = Utils::DeviceCode();
    if (!deviceCode)
        return std::nullopt;
    // The first 16 of the 32 HMAC bytes make the AES-128 key, so a new secret file makes every
    // earlier ciphertext unreadable.
    return QMessageAuthenticationCode::hash(deviceCode->toUtf8(), installSecret(), QCryptographicHash::Sha256).left(blockSize);
}

std::optional<QString> PasswordCipher::encrypt(const QString& text)
{
    // Empty text maps to empty text without reading the key or touching the secret file.
    if (text.isEmpty())
        return QString();
    const std::optional<QByteArray> k = key();
    if (!k)
        return std::nullopt;
    const QByteArray iv = randomBytes(blockSize);
    const std::optional<QByteArray> cipher = aesCtr(*k, iv, pad(text.toUtf8()));
    if (!cipher)
        return std::nullopt;
    // Example: a 5-byte password pads to 16 bytes, enciphers to 16, and with the IV becomes 32
    // bytes, which is 44 Base64 characters.
    return QString::fromLatin1((iv + *cipher).toBase64());
}

std::optional<QString> PasswordCipher::decrypt(const QString& text)
{
    if (text.isEmpty())
        return QString();
    const std::optional<QByteArray> k = key();
    if (!k)
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Text that is not Base64, or no longer than the IV alone, yields "" rather than an absent
    // value; output from encrypt() is always at least 32 bytes.
    if (!decoded || decoded.decoded.size() <= blockSize)
        return QString();
    const std::optional<QByteArray> plain = aesCtr(*k, decoded.decoded.left(blockSize), decoded.decoded.mid(blockSize));
    // A wrong key or altered text yields "" whenever the padding check fails.
    const std::optional<QByteArray> unpadded = plain ? unpad(*plain) : std::nullopt;
    return unpadded ? QString::fromUtf8(*unpadded) : QString();
}

namespace Utils {

std::optional<QString> DeviceCode()
{
    // The result is always 16 characters. An identifier of up to 16 gets a fixed 8-character
    // suffix first, so 10 characters become 18 and then 16, while 20 characters are cut to 16 with
    // no suffix. One under 8 stays under 16 and gives no code.
    QString id = Device::getInfo().id;
    if (id.size() <= 16)
        id += QStringLiteral("Kv7#pQ2m");
    if (id.size() < 16)
        return std::nullopt;
    return id.left(16);
}

// Plain forwards to PasswordCipher, with the same empty-text and no-key results.
std::optional<QString> encrypt(const QString& text)
{
    return PasswordCipher::encrypt(text);
}

std::optional<QString> decrypt(const QString& text)
{
    return PasswordCipher::decrypt(text);
}

}

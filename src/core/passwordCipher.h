#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The cipher of the saved password: AES-128-CTR with PKCS7 padding, a fresh
// random IV before the ciphertext, all in Base64. The key comes from the
// device code and a random secret of this installation, kept in its own
// private file beside the preference store.
class PasswordCipher
{
public:
    // Empty when no key can be built.
    static std::optional<QString> encrypt(const QString& text);
    // "" for a value that cannot be deciphered; empty when no key can be built.
    static std::optional<QString> decrypt(const QString& text);
    static QString secretPath();

private:
    static std::optional<QByteArray> key();
    static QByteArray installSecret();
};

namespace Utils {

// The key text of the cipher; empty for an identifier shorter than 8.
std::optional<QString> DeviceCode();
std::optional<QString> encrypt(const QString& text);
std::optional<QString> decrypt(const QString& text);

}

#include "fuzzSupport.h"

#include "core/passwordCipher.h"

// Arbitrary stored values, as Base64 of the bytes and as the bytes' own
// text; and any text must come back from its own cipher.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView input = Fuzz::bytes(data, size);
    (void)PasswordCipher::decrypt(QString::fromLatin1(input.toByteArray().toBase64()));
    const QString text = Fuzz::text(data, size);
    (void)PasswordCipher::decrypt(text);
    const std::optional<QString> cipher = PasswordCipher::encrypt(text);
    if (!cipher || PasswordCipher::decrypt(*cipher) != text)
        std::abort();
    return 0;
}

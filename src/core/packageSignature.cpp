/*
 * Checks an Ed25519 signature over data with a PEM public key through OpenSSL, returning false on
 * any failure instead of throwing.
 */
#include "core/packageSignature.h"

#include <memory>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

bool PackageSignature::verify(QByteArrayView data, QByteArrayView signature, const QString& publicKeyPem)
{
    constexpr qsizetype ed25519SignatureSize = 64;
    // Ed25519 signatures are always 64 bytes, so other lengths are refused before the key is
    // parsed.
    if (signature.size() != ed25519SignatureSize || publicKeyPem.trimmed().isEmpty())
        return false;
    const QByteArray pem = publicKeyPem.toLatin1();
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), BIO_free);
    if (!bio)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr),
        EVP_PKEY_free);
    // Keys of any algorithm other than Ed25519 are refused.
    if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Ed25519 is set up with no digest and is checked in one shot by EVP_DigestVerify.
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // Only 1 means valid; both 0 and negative error codes give false.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()), size_t(signature.size()),
               reinterpret_cast<const unsigned char*>(data.data()), size_t(data.size()))
        == 1;
}

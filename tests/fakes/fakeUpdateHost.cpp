#include "fakes/fakeUpdateHost.h"

#include "core/buildSettings.h"

#include <QFile>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>

static QString updateKeyFile(const char* name)
{
    return FakeBackend::certDir() + u'/' + QLatin1String(name);
}

FakeUpdateHost::FakeUpdateHost(QObject* parent)
    : FakeBackend(parent)
{
}

bool FakeUpdateHost::start()
{
    if (!listenTls())
        return false;
    BuildSettings::instance().updateHost = host();
    BuildSettings::instance().updatePublicKey = publicKeyPem();
    return true;
}

QString FakeUpdateHost::publicKeyPem()
{
    QFile file(updateKeyFile("update-key.pub.pem"));
    // An unreadable key file yields an empty key rather than an error.
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

QByteArray FakeUpdateHost::sign(const QByteArray& data, const QString& privateKeyFile)
{
    QFile file(privateKeyFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pem = file.readAll();
    // The PEM is parsed from memory, and each OpenSSL object is owned by a unique_ptr so every
    // early return frees it.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr),
        EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // No digest is passed to EVP_DigestSignInit, so the key type alone decides how the one-shot
    // sign below hashes. Any failure along the way returns an empty signature.
    if (!key || !context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return {};
    // Sixty-four bytes is the capacity offered; EVP_DigestSign writes the real length back, and
    // the array is cut to it afterwards.
    QByteArray signature(64, '\0');
    size_t length = size_t(signature.size());
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
            reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()))
        != 1)
        return {};
    signature.resize(qsizetype(length));
    return signature;
}

void FakeUpdateHost::publish(const QString& version, const QByteArray& package, Package kind)
{
    const QString path = QStringLiteral("kelvaro/app-") + version + QStringLiteral(".zip");
    FakeResponse zip;
    zip.contentType = "application/zip";
    zip.body = package;
    if (kind == Package::tampered)
        zip.body[zip.body.size() / 2] = char(zip.body[zip.body.size() / 2] ^ 0x01);
    on("GET", path, zip);
    // An unsigned package gets no ".sig" route at all, so the client's signature request finds
    // nothing.
    if (kind == Package::unsigned_)
        return;
    FakeResponse signature;
    signature.contentType = "application/octet-stream";
    signature.body = sign(package, updateKeyFile("update-key.pem"));
    on("GET", path + QStringLiteral(".sig"), signature);
}

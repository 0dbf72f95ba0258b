#pragma once

#include "fakes/fakeBackend.h"

// The update repository over HTTPS: serves "kelvaro/app-<version>.zip"
// with its detached signature "….zip.sig", made with the test update key.
class FakeUpdateHost : public FakeBackend
{
    Q_OBJECT
public:
    enum class Package { signedPackage, tampered, unsigned_ };

    explicit FakeUpdateHost(QObject* parent = nullptr);

    // Listens and points the update host and the update key at this host.
    bool start();
    void publish(const QString& version, const QByteArray& package, Package kind = Package::signedPackage);

    static QByteArray sign(const QByteArray& data, const QString& privateKeyFile);
    static QString publicKeyPem();
};

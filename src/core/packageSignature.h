#pragma once

#include <QByteArrayView>
#include <QString>

// Checks the detached Ed25519 signature of an update package.
class PackageSignature
{
public:
    // True only when `signature` (64 raw bytes) signs `data` under the PEM
    // public key; an empty or unreadable key verifies nothing.
    static bool verify(QByteArrayView data, QByteArrayView signature, const QString& publicKeyPem);
};

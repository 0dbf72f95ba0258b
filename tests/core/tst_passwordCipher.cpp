/*
 * Checks the password cipher. A device code of 16 characters is made from the device identifier,
 * and encrypt and decrypt turn text into Base64 and back, with a fresh IV each time and a secret
 * file kept by this installation. FakeDeviceInfo sets the identifier that DeviceCode reads for as
 * long as it lives.
 */
#include "core/passwordCipher.h"
#include "core/preferences.h"
#include "fakes/fakeDeviceInfo.h"
#include "testRegistry.h"

#include <QFile>
#include <QTest>

class TestPasswordCipher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void deviceCode_data()
    {
        // An identifier of nullopt means there is no identifier source at all. A code of nullopt
        // means no key can be made.
        QTest::addColumn<std::optional<QString>>("identifier");
        QTest::addColumn<std::optional<QString>>("code");
        QTest::newRow("no identifier source") << std::optional<QString>() << std::optional<QString>("kelvaroidKv7#pQ2");
        // The identifier is padded with a fixed tail and cut to 16 characters. Eight characters
        // take eight characters of the tail, and sixteen or more keep only their first 16.
        QTest::newRow("eight characters padded") << std::optional<QString>("ABCDEFGH") << std::optional<QString>("ABCDEFGHKv7#pQ2m");
        QTest::newRow("sixteen characters padded then cut") << std::optional<QString>("0123456789abcdef")
                                                          << std::optional<QString>("0123456789abcdef");
        QTest::newRow("long identifier cut") << std::optional<QString>("0123456789abcdefXYZ") << std::optional<QString>("0123456789abcdef");
        // Fewer than eight characters give nullopt, so there is no key.
        QTest::newRow("seven characters give no key") << std::optional<QString>("ABCDEFG") << std::optional<QString>();
    }

    void deviceCode()
    {
        QFETCH(std::optional<QString>, identifier);
        FakeDeviceInfo device(identifier);
        // QTEST compares the result with the row's code column.
        QTEST(Utils::DeviceCode(), "code");
    }

    void roundTripWithFreshIv()
    {
        const QString secret = QStringLiteral("Ab1+&=%x Нууц");
        // The result is dereferenced because a key exists here; encrypt gives nullopt when there
        // is no key.
        const QString first = *Utils::encrypt(secret);
        const QString second = *Utils::encrypt(secret);
        // Each call uses a fresh IV, so the same text encrypts differently every time.
        QVERIFY(first != second);
        // The stored value holds 16 IV bytes and then 32 bytes of cipher text, which is two
        // 16-byte blocks for this text.
        QCOMPARE(QByteArray::fromBase64(first.toLatin1()).size(), 16 + 32);
        QCOMPARE(*Utils::decrypt(first), secret);
        QCOMPARE(*Utils::decrypt(second), secret);
    }

    void emptyNeedsNoKey()
    {
        // "short" has five characters, under eight, so no key can be made.
        FakeDeviceInfo device(QStringLiteral("short"));
        // Empty text maps to empty text even without a key, while non-empty text gives nullopt.
        QCOMPARE(Utils::encrypt(QString()), std::optional<QString>(QString()));
        QCOMPARE(Utils::decrypt(QString()), std::optional<QString>(QString()));
        QVERIFY(!Utils::encrypt(QStringLiteral("x")));
        QVERIFY(!Utils::decrypt(QStringLiteral("eA==")));
    }

    void undecipherableGivesEmptyText_data()
    {
        QTest::addColumn<QString>("stored");
        // This value is built once, when the rows are made, with a key available.
        const QString good = *Utils::encrypt(QStringLiteral("Secret12"));
        QByteArray tampered = QByteArray::fromBase64(good.toLatin1());
        // Flipping bits of the last byte changes the final block, so the padding check fails after
        // decryption.
        tampered[tampered.size() - 1] = char(tampered.back() ^ 0x55);
        QTest::newRow("not base64") << "***";
        // Ten bytes are fewer than the 16 of an IV.
        QTest::newRow("too short") << QString::fromLatin1(QByteArray(10, 'a').toBase64());
        QTest::newRow("bad padding") << QString::fromLatin1(tampered.toBase64());
        // Sixteen bytes are only an IV, with no cipher block after it.
        QTest::newRow("old fixed-iv form") << QString::fromLatin1(QByteArray(16, 'z').toBase64());
    }

    void undecipherableGivesEmptyText()
    {
        QFETCH(QString, stored);
        // Undecipherable input gives empty text inside the optional, unlike the keyless case,
        // which gives nullopt.
        QCOMPARE(Utils::decrypt(stored), std::optional<QString>(QString()));
    }

    void keyNeedsThisInstallation()
    {
        const QString cipher = *Utils::encrypt(QStringLiteral("Secret12"));
        QFile secret(PasswordCipher::secretPath());
        QVERIFY(secret.exists());
        // Only the owner's or user's read and write bits may be set on the secret file.
        QCOMPARE(secret.permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser),
            QFileDevice::Permissions());
        QVERIFY(secret.remove());
        // A new installation secret: the old value no longer deciphers. Mostly
        // the padding check gives empty text; one time in about 256 the wrong
        // key still ends in valid padding, and gives other bytes.
        QVERIFY(*Utils::decrypt(cipher) != QStringLiteral("Secret12"));
    }
};

KELVARO_TEST(TestPasswordCipher)
#include "tst_passwordCipher.moc"

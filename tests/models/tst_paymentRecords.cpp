/*
 * Checks how four payment record kinds are read from one fixture: QPay cards, vouchers, gift cards
 * and wallet movements, each stored under its own key. It covers which type changes make a record
 * unreadable, the empty lists returned for absent data, and the cards request as a fake backend
 * receives it. readsAsList routes each patched record through the list converter for its kind.
 */
#include "core/buildSettings.h"
#include "fakes/fakeBackend.h"
#include "models/fixtureJson.h"
#include "models/giftcard.h"
#include "models/qpayCard.h"
#include "models/voucher.h"
#include "models/walletHistory.h"
#include "testRegistry.h"

#include <QTest>

// Quoted text placed where a number or boolean is expected.
static const QByteArray textOne = R"("1")";
// A day.month.year date, which the rows expect the readers to reject as not ISO.
static const QByteArray notADate = R"("31.12.2026")";

// Whether the record under key of the fixture, changed at pointer, reads
// through its list converter.
static bool readsAsList(const QString& key, const QString& pointer, const QByteArray& value)
{
    // The patched record is wrapped in a one-element array so the list converter, not the single
    // reader, decides readability.
    const Json record = patchedJson(fixtureJson("paymentRecords.json")[key.toStdString()], pointer, value);
    const MyResult result = MyResult::success(Json::array({ record }));
    if (key == QLatin1String("qpayCard"))
        return result.dataToQpayCards().has_value();
    if (key == QLatin1String("voucher"))
        return result.dataToVouchers().has_value();
    if (key == QLatin1String("giftcard"))
        return result.dataToGiftCards().has_value();
    // Any key other than the first three is read as wallet history.
    return result.dataToWalletHistory().has_value();
}

class TestPaymentRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsKeptFields()
    {
        // Each record is read on its own from its key in the fixture.
        const Json records = fixtureJson("paymentRecords.json");
        const QpayCard card = *QpayCard::fromJson(records["qpayCard"]);
        QCOMPARE(card.cardId, QStringLiteral("c1"));
        QCOMPARE(card.cardIssuer, QStringLiteral("Хаан банк"));
        QCOMPARE(card.cardIssuerShow, false);
        QCOMPARE(card.cardFace, QStringLiteral("https://img/face.png"));
        const Voucher voucher = *Voucher::fromJson(records["voucher"]);
        QCOMPARE(voucher.status, 1);
        QCOMPARE(voucher.imageUrl, QStringLiteral("https://img/v1.png"));
        const Giftcard giftcard = *Giftcard::fromJson(records["giftcard"]);
        QCOMPARE(giftcard.promoCode, QStringLiteral("0h3k9"));
        QCOMPARE(giftcard.amount, 50000.0);
        const WalletHistory movement = *WalletHistory::fromJson(records["walletHistory"]);
        QCOMPARE(movement.amount, 12500.5);
        QCOMPARE(movement.att, 1);
        QCOMPARE(movement.typeName, QStringLiteral("Цэнэглэлт"));
        QCOMPARE(movement.date, QDateTime(QDate(2026, 12, 10), QTime(12, 0)));
    }

    // Rows with an empty pointer and value read the stored record; the voucher row shows that
    // extra keys do not stop reading. A missing card_issuer_show or gift card imageUrl still
    // reads. Text in a number or boolean field, a real in an integer field, and a number in a text
    // field all fail.
    void readingRules_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("readable");
        QTest::newRow("card as sent") << "qpayCard" << "" << QByteArray() << true;
        QTest::newRow("card default as text") << "qpayCard" << "/is_default" << textOne << false;
        QTest::newRow("card issuer shown absent") << "qpayCard" << "/card_issuer_show" << QByteArray("-") << true;
        QTest::newRow("card face id number") << "qpayCard" << "/card_face_id" << QByteArray("1") << false;
        QTest::newRow("voucher with extra keys") << "voucher" << "" << QByteArray() << true;
        QTest::newRow("voucher without end date") << "voucher" << "/endDate" << QByteArray("-") << false;
        QTest::newRow("voucher date not ISO") << "voucher" << "/date" << notADate << false;
        QTest::newRow("voucher percent integer") << "voucher" << "/percent" << QByteArray("23") << true;
        QTest::newRow("voucher percent text") << "voucher" << "/percent" << QByteArray("\"23\"") << false;
        QTest::newRow("voucher status real") << "voucher" << "/status" << QByteArray("1.0") << false;
        // A null date fails for a gift card but reads for a wallet movement.
        QTest::newRow("gift card date null") << "giftcard" << "/date" << QByteArray("null") << false;
        QTest::newRow("gift card amount integer") << "giftcard" << "/amount" << QByteArray("50000") << true;
        QTest::newRow("gift card qr number") << "giftcard" << "/qr" << QByteArray("5") << false;
        QTest::newRow("gift card image absent") << "giftcard" << "/imageUrl" << QByteArray("-") << true;
        QTest::newRow("movement without date") << "walletHistory" << "/date" << QByteArray("null") << true;
        QTest::newRow("movement date not ISO") << "walletHistory" << "/date" << notADate << false;
        QTest::newRow("movement att real") << "walletHistory" << "/att" << QByteArray("1.0") << false;
        QTest::newRow("movement type as text") << "walletHistory" << "/type" << textOne << false;
    }

    void readingRules()
    {
        QFETCH(QString, key);
        QFETCH(QString, pointer);
        QFETCH(QByteArray, value);
        QFETCH(bool, readable);
        QCOMPARE(readsAsList(key, pointer, value), readable);
    }

    // A success without data gives an empty list for every kind. An object where an array is
    // expected makes the voucher list fail.
    void absentDataGivesEmptyLists()
    {
        const MyResult result = MyResult::success();
        QVERIFY(result.dataToQpayCards()->isEmpty());
        QVERIFY(result.dataToVouchers()->isEmpty());
        QVERIFY(result.dataToGiftCards()->isEmpty());
        QVERIFY(result.dataToWalletHistory()->isEmpty());
        QVERIFY(!MyResult::success(Json::object()).dataToVouchers());
    }

    void cardsRequest()
    {
        FakeBackend api;
        QVERIFY(api.listenTls());
        BuildSettings::instance().apiHost = api.host();
        // replace installs the one response for GET qpay/cards, an envelope holding the fixture
        // card, so the result must read back as exactly one card.
        api.replace("GET", "qpay/cards", FakeResponse::envelope(Json::array({ fixtureJson("paymentRecords.json")["qpayCard"] })));
        const MyResult result = QCoro::waitFor(QpayCard::request());
        QCOMPARE(result.dataToQpayCards()->size(), 1);
        QCOMPARE(api.requests().first().path, QStringLiteral("qpay/cards"));
        // The cards request sends no query.
        QCOMPARE(api.requests().first().query, QString());
    }
};

KELVARO_TEST(TestPaymentRecords)
#include "tst_paymentRecords.moc"

/*
 * Checks that creating a voucher sends one POST to member/voucher, with a body holding the day's
 * window and a percent. It also checks that a success or a refusal from the server comes back as a
 * MyResult carrying the server's message. A fake API answers that path and records what it was
 * sent.
 */
#include "fakes/fixedClock.h"
#include "models/giftcard.h"
#include "models/recordFixtures.h"
#include "testRegistry.h"

#include <QTest>

static const char* const voucherCreateBody = R"({"date":"2024-03-10T10:00:00.000","endDate":"2024-03-10T18:00:00.000","percent":23})";

class TestVoucherCreate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void voucherForToday()
    {
        FakeApi api;
        QVERIFY(api.listening);
        // The clock reads 20:45:12.345, yet the expected body has 10:00 and 18:00 on that same
        // day. So the request takes only the date from the clock, not its time of day.
        FixedClock clock(QDateTime(QDate(2024, 3, 10), QTime(20, 45, 12, 345)));
        api.replace("POST", QStringLiteral("member/voucher"), FakeResponse::envelope(Json("ABC123"), true, QStringLiteral("Амжилттай")));
        const MyResult result = QCoro::waitFor(Giftcard::requestVoucherCreate());
        QVERIFY(result.status);
        QCOMPARE(result.message, QStringLiteral("Амжилттай"));
        const FakeRequest seen = api.requests().first();
        QCOMPARE(seen.method, QByteArray("POST"));
        QCOMPARE(seen.path, QStringLiteral("member/voucher"));
        // The body is compared byte for byte, so its key order and number format are part of what
        // is checked.
        QCOMPARE(seen.body, QByteArray(voucherCreateBody));
    }

    void refused()
    {
        FakeApi api;
        QVERIFY(api.listening);
        // On failure the status is false and the server's text is passed through unchanged as the
        // result message.
        api.replace("POST", QStringLiteral("member/voucher"), FakeResponse::failure(QStringLiteral("Эрх үүсгэж чадсангүй")));
        const MyResult result = QCoro::waitFor(Giftcard::requestVoucherCreate());
        QVERIFY(!result.status);
        QCOMPARE(result.message, QStringLiteral("Эрх үүсгэж чадсангүй"));
    }
};

KELVARO_TEST(TestVoucherCreate)
#include "tst_voucherCreate.moc"

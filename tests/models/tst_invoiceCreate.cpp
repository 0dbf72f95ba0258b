/*
 * Tests the write side of invoices and master samples: give, receive and loss invoices, removing a
 * loss, and sending selected samples as loss. Network tests start a FakeApi, register a reply for
 * each method and path, and run the request with QCoro::waitFor. They then compare the recorded
 * method, path, query and body byte for byte against the constants below. The static map builders
 * are also called directly with empty input to fix the shape of an empty body.
 */
#include "models/invoice.h"
#include "models/masterSample.h"
#include "models/fixtureJson.h"
#include "models/recordFixtures.h"
#include "models/requestOrder.h"
#include "testRegistry.h"

#include <QTest>

// Loss body: requestOrderId is null, foodA mirrors the flag passed in, type is 20, and each line
// carries only materialItemId and the quantity given to fixtureMaterial (2 and 0.25).
static const char* const invoiceLossBody = R"({"requestOrderId":null,"foodA":true,"type":20,"note":"хугацаа дууссан",)"
                                          R"("items":[{"materialItemId":"mi1","qty":2.0},{"materialItemId":"mi2","qty":0.25}]})";
static const char* const invoiceLossEmptyBody = R"({"requestOrderId":null,"foodA":false,"type":20,"note":"","items":[]})";

// Give body for a request order: each line carries measureType, the typed quantity (3 and 0.25)
// and its price, and the second line's reset price is written as null.
static const char* const invoiceGiveBody = R"({"requestOrderId":"ro-1","type":10,"note":"","items":[)"
                                          R"({"materialItemId":"mi1","measureType":2,"qty":3.0,"price":45000.0},)"
                                          R"({"materialItemId":"mi2","measureType":3,"qty":0.25,"price":null}]})";
// A receive invoice with no lines still names its request order and writes an empty items array;
// unlike the loss body it has no foodA key.
static const char* const invoiceReceiveEmptyBody = R"({"requestOrderId":"ro-1","type":0,"note":"","items":[]})";

// The third sample has neither productId nor qty and must still read.
static const char* const invoiceSamples = R"([{"id":"s1","productId":"p1","productName":"Бууз","qty":1.0},)"
                                         R"({"id":"s2","productId":"p2","productName":"Цуйван","qty":0.5},{"id":"s3","productName":"Хуушуур"}])";
// Only ids are sent, and the removed sample s2 is absent, so the loss body lists exactly the
// samples left in the list.
static const char* const invoiceSampleLossBody = R"([{"id":"s1"},{"id":"s3"}])";

class TestInvoiceCreate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void giveAndReceiveBodies()
    {
        FakeApi api;
        QVERIFY(api.listening);
        api.replace("POST", QStringLiteral("invoice"), FakeResponse::envelope());
        // Lines come from the request order fixture; typedQty, not the ordered quantity, is what
        // the body sends.
        QList<RequestOrderItem> lines = RequestOrder::fromJson(fixtureJson("requestOrder.json"))->items;
        lines[0].typedQty = 3;
        lines[1].typedQty = 0.25;
        // Resetting the optional price is what makes the second line send null.
        lines[1].price.reset();
        QVERIFY(QCoro::waitFor(Invoice::requestCreate(lines, InvoiceType::outgoing, QStringLiteral("ro-1"))).status);
        const FakeRequest seen = api.requests().first();
        QCOMPARE(seen.path, QStringLiteral("invoice"));
        QCOMPARE(seen.query, QString());
        QCOMPARE(seen.body, QByteArray(invoiceGiveBody));
        // Checked without network: an empty line list still gives a full body.
        QCOMPARE(JsonText::dump(Invoice::toCreateMap({}, InvoiceType::income, QStringLiteral("ro-1"))), QByteArray(invoiceReceiveEmptyBody));
    }

    void createLossBody()
    {
        FakeApi api;
        QVERIFY(api.listening);
        api.replace("POST", QStringLiteral("invoice"), FakeResponse::envelope());
        const QList<BranchMaterialItem> materials {fixtureMaterial("mi1", 2), fixtureMaterial("mi2", 0.25)};
        QVERIFY(QCoro::waitFor(Invoice::requestCreateLoss(materials, QStringLiteral("хугацаа дууссан"), true)).status);
        const FakeRequest seen = api.requests().first();
        QCOMPARE(seen.method, QByteArray("POST"));
        QCOMPARE(seen.path, QStringLiteral("invoice"));
        QCOMPARE(seen.query, QString());
        QCOMPARE(seen.body, QByteArray(invoiceLossBody));
        // An empty loss map keeps every key: foodA false, an empty note and an empty items array.
        QCOMPARE(JsonText::dump(Invoice::toCreateLossMap({}, QString(), false)), QByteArray(invoiceLossEmptyBody));
    }

    void removeLoss()
    {
        FakeApi api;
        QVERIFY(api.listening);
        api.replace("DELETE", QStringLiteral("invoice/loss"), FakeResponse::envelope());
        // The id travels in the query, encoded as inv%201%262, and the DELETE sends no body.
        QVERIFY(QCoro::waitFor(Invoice::requestRemoveLoss(QStringLiteral("inv 1&2"))).status);
        const FakeRequest seen = api.requests().first();
        QCOMPARE(seen.method, QByteArray("DELETE"));
        QCOMPARE(seen.query, QStringLiteral("id=inv%201%262"));
        QVERIFY(seen.body.isEmpty());
    }

    // Every sample is read with selected set to true. An integer qty is accepted, but a text qty
    // or an array productName fails the whole list, and absent data reads as an empty list.
    void samplesLoadSwitchedOn()
    {
        const std::optional<QList<MasterSample>> samples = MyResult::success(Json::parse(invoiceSamples)).dataMasterSamples();
        QVERIFY(samples);
        QCOMPARE(samples->size(), 3);
        QCOMPARE(samples->at(1).productName, QStringLiteral("Цуйван"));
        QVERIFY(std::all_of(samples->cbegin(), samples->cend(), [](const MasterSample& sample) { return sample.selected; }));
        QCOMPARE(MyResult::success().dataMasterSamples()->size(), 0);
        QVERIFY(MyResult::success(patchedJson(Json::parse(invoiceSamples), QStringLiteral("/0/qty"), "1")).dataMasterSamples());
        QVERIFY(!MyResult::success(patchedJson(Json::parse(invoiceSamples), QStringLiteral("/0/qty"), "\"1\"")).dataMasterSamples());
        QVERIFY(!MyResult::success(patchedJson(Json::parse(invoiceSamples), QStringLiteral("/2/productName"), "[]")).dataMasterSamples());
    }

    // The list is loaded over GET with no query. After one sample is removed, the rest are posted
    // as loss, so exactly two requests are recorded.
    void sampleRequests()
    {
        FakeApi api;
        QVERIFY(api.listening);
        api.replace("GET", QStringLiteral("master/samples"), FakeResponse::envelope(Json::parse(invoiceSamples)));
        api.replace("POST", QStringLiteral("master/sample/loss"), FakeResponse::envelope());
        const MyResult loaded = QCoro::waitFor(MasterSample::requestItems());
        QVERIFY(loaded.status);
        QList<MasterSample> samples = *loaded.dataMasterSamples();
        samples.removeAt(1);
        QVERIFY(QCoro::waitFor(MasterSample::requestCreateLoss(samples)).status);
        QCOMPARE(api.requests().size(), 2);
        QCOMPARE(api.requests().first().query, QString());
        const FakeRequest sent = api.requests().last();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.body, QByteArray(invoiceSampleLossBody));
        QCOMPARE(JsonText::dump(MasterSample::toCreateLossMapItems({})), QByteArray("[]"));
    }

    void refusedOrCut_data()
    {
        QTest::addColumn<bool>("cut");
        QTest::newRow("refused") << false;
        QTest::newRow("cut") << true;
    }

    // The same reply is registered on all three routes. A refusal must pass the server's message
    // through unchanged, and a cut connection must still leave some message.
    void refusedOrCut()
    {
        FakeApi api;
        QVERIFY(api.listening);
        QFETCH(bool, cut);
        const FakeResponse response = cut ? FakeResponse::closed() : FakeResponse::failure(QStringLiteral("Устгах боломжгүй"));
        api.replace("POST", QStringLiteral("invoice"), response);
        api.replace("DELETE", QStringLiteral("invoice/loss"), response);
        api.replace("POST", QStringLiteral("master/sample/loss"), response);
        // The initializer list awaits all four calls in order before the loop starts, so every
        // request has finished before any check runs.
        for (MyResult result : {QCoro::waitFor(Invoice::requestCreateLoss({fixtureMaterial("mi1", 1)}, QString(), false)),
                 QCoro::waitFor(Invoice::requestRemoveLoss(QStringLiteral("x"))),
                 QCoro::waitFor(Invoice::requestCreate({}, InvoiceType::income, QStringLiteral("ro-1"))),
                 QCoro::waitFor(MasterSample::requestCreateLoss({}))}) {
            QVERIFY(!result.status);
            QVERIFY(cut ? !result.message.isEmpty() : result.message == QStringLiteral("Устгах боломжгүй"));
        }
    }
};

KELVARO_TEST(TestInvoiceCreate)
#include "tst_invoiceCreate.moc"

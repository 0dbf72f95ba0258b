/*
 * Tests LocalService, a client for a service on a loopback address that is told which command to
 * run through request headers. A FakeLocalService started in init records each request and answers
 * with stubbed envelopes. The BuildSettings singleton carries the service address and the seller
 * register number. The tests cover how answers and failures become results, header checks,
 * time-outs, the loopback-only rule, the exact receipt JSON, and restart through a recording
 * process runner and a fixed clock. The timeouts are static, so cleanup restores them after each
 * test.
 */
#include "core/buildSettings.h"
#include "core/localService.h"
#include "fakes/fakeLocalService.h"
#include "fakes/fixedClock.h"
#include "fakes/recordingProcessRunner.h"
#include "testRegistry.h"

#include <QElapsedTimer>
#include <QTest>
#include <qcoro/qcorotask.h>

using namespace std::chrono_literals;

// Lets PrintSale serve as a QTest data column in receiptFillRules.
Q_DECLARE_METATYPE(PrintSale)

// The receipt of a paid order of 11100 with a company e-receipt.
static PrintSale paidCompanySale()
{
    PrintSale sale;
    sale.no = 1024;
    sale.date = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    sale.tableNo = QStringLiteral("A12");
    sale.pricePaid = 11100.0;
    // The item is name, quantity, price and total. The quantity 2.7 appears as "Qty":2 in
    // companyReceipt.
    sale.items = { { QStringLiteral("Бууз"), 2.7, 3700.0, 11100.0 } };
    PrintSale::PosApi posApi;
    posApi.success = true;
    posApi.customerNo = QStringLiteral("5317878");
    posApi.customerName = QStringLiteral("Кэлваро ХХК");
    posApi.billId = QStringLiteral("B-1");
    posApi.lottery = QStringLiteral("AB 123");
    // Kept as text. It appears as LotteryPrice 11100.0 in the payload, and a non-numeric value
    // stops the print.
    posApi.amount = QStringLiteral("11100.00");
    posApi.qrData = QStringLiteral("QR");
    sale.posapis = { posApi };
    return sale;
}

// Compared byte for byte, so key order and real formatting such as 11100.0 and 0.0 matter. Code
// comes from the register number set in init, and Date uses a space separator. TotalTax is 11100 /
// 11 = 1009.09, and TotalNetPrice is what remains: 11100 − 1009.09 − 100 = 9990.91.
static const char* const companyReceipt = R"({"Code":"1234567","Name":"Келваро","Address":"","Date":"2024-03-05 14:07:09",)"
                                          R"("Number":"1024","CashierName":"Киоск","TableNumber":"A12","CustomerCode":"5317878",)"
                                          R"("CustomerName":"Кэлваро ХХК","BillCustomerType":"БАЙГУУЛЛАГАД ОЧИХ БАРИМТ","IsHasLottery":false,)"
                                          R"("TotalPrice":11100.0,"TotalDiscount":0.0,"TotalDiscountCard":0.0,"TotalDiscountCardSave":0.0,)"
                                          R"("TotalNetPrice":9990.90909090909,"TotalCityTax":100.0,"TotalTax":1009.0909090909091,)"
                                          R"("TotalPaidAmount":11100.0,"TotalCashAmount":0.0,"TotalNonCashAmount":11100.0,)"
                                          R"("TotalTaxPrice":11100.0,"TotalChange":0.0,"BankTransaction":null,"SalePosAPIs":[{"BillNumber":"B-1",)"
                                          R"("LotteryNumber":"AB 123","LotteryPrice":11100.0,"QRData":"QR","SalePosAPIItems":[{"ItemName":"Бууз",)"
                                          R"("Qty":2,"Price":3700.0,"Tax":1009.0909090909091,"TaxPrice":11100.0}]}]})";

// The order here is the order cardPaymentSendsTheCallersHeadersInOrder expects on the wire.
static HttpHeaders cardPaymentHeaders()
{
    return { { "Content-Type", "application/json" }, { "amount", "12500.0" }, { "memberSaleId", "sale-1" },
        { "branchId", "branch-1" }, { "paymentType", "14" }, { "memberToken", "token-1" } };
}

class TestLocalService : public QObject
{
    Q_OBJECT

    FakeLocalService* service = nullptr;

    // The message expected whenever no answer arrives: a stopped service, a hung one or a refused
    // address.
    static QString unreachable() { return QStringLiteral("Сервистэй холбогдож чадсангүй!"); }

    // Points the link at a port where nothing listens.
    void stopService()
    {
        // The address is read before the fake is deleted; clearing the pointer makes the delete in
        // cleanup do nothing.
        const QString url = service->baseUrl();
        delete service;
        service = nullptr;
        BuildSettings::instance().localServiceUrl = url;
    }

private Q_SLOTS:
    void init()
    {
        // Parented to the test object; init's QVERIFY stops the test if the fake cannot start.
        service = new FakeLocalService(this);
        QVERIFY(service->start());
        // Fills the receipt's Code field.
        BuildSettings::instance().sellerRegisterNo = QStringLiteral("1234567");
    }

    void cleanup()
    {
        delete service;
        service = nullptr;
        LocalService::commandTimeout = 5000ms;
        LocalService::paymentTimeout = 180000ms;
    }

    // Every command goes to the root path and is named by a header. getVersion and getKey send
    // "need", setKey sends the new key as the value, and Print sends Pos80. Only Print uses POST.
    void commandsAreNamedByHeaders()
    {
        service->deviceKey = QStringLiteral("desk-7");
        QCOMPARE(QCoro::waitFor(LocalService::getVersion()), QStringLiteral("1.4.2"));
        QCOMPARE(QCoro::waitFor(LocalService::getKey()), QStringLiteral("desk-7"));
        QVERIFY(QCoro::waitFor(LocalService::setKey(QStringLiteral("desk-8"))).status);
        QCOMPARE(service->deviceKey, QStringLiteral("desk-8"));
        QVERIFY(QCoro::waitFor(LocalService::print(paidCompanySale())).status);

        const QList<FakeRequest> seen = service->requests();
        QCOMPARE(seen.size(), 4);
        const QList<std::pair<QByteArray, QByteArray>> commands { { "getVersion", "need" }, { "getKey", "need" },
            { "setKey", "desk-8" }, { "Print", "Pos80" } };
        for (qsizetype i = 0; i < seen.size(); ++i) {
            QCOMPARE(seen[i].path, QString());
            QCOMPARE(seen[i].method, QByteArray(i == 3 ? "POST" : "GET"));
            QCOMPARE(seen[i].header("Content-Type"), QByteArray("application/json"));
            QCOMPARE(seen[i].header(commands[i].first), commands[i].second);
        }
    }

    // Only HTTP 200 with status true and non-empty text data gives a value. Every other answer
    // folds into an empty string, and isRunning is then false.
    void versionAndKeyFoldFailuresIntoEmpty_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("answers") << 200 << QByteArray(R"({"status":true,"message":"","data":"2.0.1"})") << "2.0.1";
        QTest::newRow("status false") << 200 << QByteArray(R"({"status":false,"message":"","data":"2.0.1"})") << "";
        QTest::newRow("status 500") << 500 << QByteArray(R"({"status":true,"message":"","data":"2.0.1"})") << "";
        QTest::newRow("empty data") << 200 << QByteArray(R"({"status":true,"message":"","data":""})") << "";
        QTest::newRow("not an envelope") << 200 << QByteArray(R"(["2.0.1"])") << "";
        QTest::newRow("not JSON") << 200 << QByteArray("2.0.1") << "";
    }

    void versionAndKeyFoldFailuresIntoEmpty()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        FakeResponse response;
        response.status = status;
        response.body = body;
        service->answer("getVersion", response);
        service->answer("getKey", response);
        QCOMPARE(QCoro::waitFor(LocalService::getVersion()), expected);
        QCOMPARE(QCoro::waitFor(LocalService::getKey()), expected);
        QCOMPARE(QCoro::waitFor(LocalService::isRunning()), !expected.isEmpty());
    }

    // With nothing listening, getKey is empty and setKey, pay and print all give the unreachable
    // message, with code 0 for setKey.
    void stoppedServiceIsNotRunning()
    {
        stopService();
        QVERIFY(!QCoro::waitFor(LocalService::isRunning()));
        QCOMPARE(QCoro::waitFor(LocalService::getKey()), QString());
        const MyResult result = QCoro::waitFor(LocalService::setKey(QStringLiteral("k")));
        QCOMPARE(result.message, unreachable());
        QCOMPARE(result.code, 0);
        QCOMPARE(QCoro::waitFor(LocalService::pay(cardPaymentHeaders())).message, unreachable());
        QCOMPARE(QCoro::waitFor(LocalService::print(paidCompanySale())).message, unreachable());
    }

    // An HTTP error gives setKey a bare status text with code 0, while pay and print put a fixed
    // text before the status.
    void statusErrorsGiveTheirCode()
    {
        FakeResponse notFound = FakeResponse::failure(QStringLiteral("no"));
        notFound.status = 404;
        service->answer("setKey", notFound);
        service->answer("pay", notFound);
        service->answer("Print", notFound);
        const MyResult setKey = QCoro::waitFor(LocalService::setKey(QStringLiteral("k")));
        QCOMPARE(setKey.message, QStringLiteral("404"));
        QCOMPARE(setKey.code, 0);
        QCOMPARE(QCoro::waitFor(LocalService::pay(cardPaymentHeaders())).message, QStringLiteral("Алдаа гарлаа 404"));
        QCOMPARE(QCoro::waitFor(LocalService::print(paidCompanySale())).message, QStringLiteral("Алдаа гарлаа 404"));
    }

    // An envelope with status false is the service's own refusal: code carries HTTP 200 and
    // message carries the envelope's text.
    void refusalOfTheServiceIsItsEnvelope()
    {
        service->answer("pay", FakeResponse::failure(QStringLiteral("Карт уншигдсангүй")));
        const MyResult result = QCoro::waitFor(LocalService::pay(cardPaymentHeaders()));
        QVERIFY(!result.status);
        QCOMPARE(result.code, 200);
        QCOMPARE(result.message, QStringLiteral("Карт уншигдсангүй"));
    }

    void cardPaymentSendsTheCallersHeadersInOrder()
    {
        const MyResult result = QCoro::waitFor(LocalService::pay(cardPaymentHeaders()));
        QVERIFY(result.status);
        QCOMPARE(service->payments.size(), 1);
        const HttpHeaders expected = cardPaymentHeaders();
        HttpHeaders sent;
        // Only headers whose names match the expected ones, ignoring case, are kept, because the
        // transport may add its own headers and change case. Order and values are then compared.
        for (const auto& header : service->payments.first().headers)
            if (std::any_of(expected.begin(), expected.end(), [&](const auto& e) { return e.first.compare(header.first, Qt::CaseInsensitive) == 0; }))
                sent.append(header);
        QCOMPARE(sent.size(), expected.size());
        for (qsizetype i = 0; i < sent.size(); ++i) {
            QCOMPARE(sent[i].first.toLower(), expected[i].first.toLower());
            QCOMPARE(sent[i].second, expected[i].second);
        }
    }

    void headersWithControlCharactersAreRefused_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("line feed") << QByteArray("memberToken") << QByteArray("t\nX-Injected: 1");
        QTest::newRow("carriage return") << QByteArray("memberToken") << QByteArray("t\rX");
        // The length is given, because the NUL would otherwise end the literal.
        QTest::newRow("nul") << QByteArray("amount") << QByteArray("1\0002", 3);
        QTest::newRow("escape") << QByteArray("amount") << QByteArray("1\x1b");
        QTest::newRow("delete") << QByteArray("amount") << QByteArray("1\x7f");
        // The bad rows put CR, LF, NUL, ESC or DEL in a value, or a colon or CRLF in a name, or
        // leave the name empty.
        QTest::newRow("name with colon") << QByteArray("amount: 1\r\nx") << QByteArray("1");
        QTest::newRow("empty name") << QByteArray() << QByteArray("1");
    }

    void headersWithControlCharactersAreRefused()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, value);
        HttpHeaders headers = cardPaymentHeaders();
        headers.append({ name, value });
        const MyResult paid = QCoro::waitFor(LocalService::pay(headers));
        QVERIFY(!paid.status);
        // A refused header gives code 0, as no request was sent.
        QCOMPARE(paid.code, 0);
        // When the bad part is in the value, setKey is also given that value and must fail. Rows
        // with a bad name carry the plain value "1", which setKey would take.
        if (!name.isEmpty() && name.indexOf(':') < 0) {
            const MyResult key = QCoro::waitFor(LocalService::setKey(QString::fromLatin1(value)));
            QVERIFY(!key.status);
        }
        // Nothing reached the fake, so headers are checked before sending.
        QCOMPARE(service->requests().size(), 0);
    }

    void hungServiceTimesOut()
    {
        // Commands wait 150 ms and payments 700 ms. Three hung commands must finish well under 2
        // s, while the payment must wait at least 600 ms, which leaves room for timer slack.
        LocalService::commandTimeout = 150ms;
        LocalService::paymentTimeout = 700ms;
        for (const char* command : { "getVersion", "setKey", "Print", "pay" })
            service->answer(command, FakeResponse::hung());
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(QCoro::waitFor(LocalService::getVersion()), QString());
        QCOMPARE(QCoro::waitFor(LocalService::setKey(QStringLiteral("k"))).message, unreachable());
        QCOMPARE(QCoro::waitFor(LocalService::print(paidCompanySale())).message, unreachable());
        QVERIFY2(clock.elapsed() < 2000, "a command waited past its time-out");

        clock.restart();
        QCOMPARE(QCoro::waitFor(LocalService::pay(cardPaymentHeaders())).message, unreachable());
        QVERIFY2(clock.elapsed() >= 600, "the card payment gave up before the terminal's wait");
        QVERIFY(clock.elapsed() < 3000);
    }

    // Only http to localhost in any case, to any 127.x.x.x address or to ::1 is allowed. A LAN
    // address, another host, a name that merely starts with localhost, https and an empty address
    // are refused.
    void onlyLoopbackAddressesAreUsed_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("localhost") << "http://localhost:8888/" << true;
        QTest::newRow("LOCALHOST") << "http://LOCALHOST:8888/" << true;
        QTest::newRow("127.0.0.1") << "http://127.0.0.1:8888/" << true;
        QTest::newRow("127.8.9.1") << "http://127.8.9.1:8888/" << true;
        QTest::newRow("::1") << "http://[::1]:8888/" << true;
        QTest::newRow("private address") << "http://192.168.1.20:8888/" << false;
        QTest::newRow("host name") << "http://kelvaro.mn:8888/" << false;
        QTest::newRow("localhost lookalike") << "http://localhost.kelvaro.mn:8888/" << false;
        QTest::newRow("other scheme") << "https://localhost:8888/" << false;
        QTest::newRow("empty") << "" << false;
    }

    void onlyLoopbackAddressesAreUsed()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(LocalService::isLoopback(QUrl(url)), allowed);
    }

    void nonLoopbackSettingSendsNothing()
    {
        // An https address aimed at the live fake gets no request, so the address is checked
        // before connecting.
        BuildSettings::instance().localServiceUrl = QStringLiteral("https://") + service->host() + u'/';
        QCOMPARE(QCoro::waitFor(LocalService::getVersion()), QString());
        QCOMPARE(QCoro::waitFor(LocalService::setKey(QStringLiteral("k"))).message, unreachable());
        QCOMPARE(service->requests().size(), 0);
    }

    void receiptPayloadKeepsKeyOrderAndNumbers()
    {
        QVERIFY(QCoro::waitFor(LocalService::print(paidCompanySale())).status);
        QCOMPARE(service->requests().size(), 1);
        QCOMPARE(service->requests().first().body, QByteArray(companyReceipt));
    }

    // With no e-receipt, billing fields are null. An empty customer number makes the sale a
    // citizen's, with empty customer code and name. A default record placed before the successful
    // one leaves the sale unbilled, so only the first record counts.
    void receiptFillRules_data()
    {
        QTest::addColumn<PrintSale>("sale");
        QTest::addColumn<QString>("billCustomerType");
        QTest::addColumn<bool>("billed");

        PrintSale none = paidCompanySale();
        none.posapis.clear();
        QTest::newRow("no e-receipt") << none << QString() << false;

        PrintSale citizen = paidCompanySale();
        citizen.posapis[0].customerNo = QString();
        QTest::newRow("citizen") << citizen << QStringLiteral("ИРГЭНД ОЧИХ БАРИМТ") << true;

        PrintSale laterSuccess = paidCompanySale();
        laterSuccess.posapis.prepend(PrintSale::PosApi());
        QTest::newRow("first record failed") << laterSuccess << QString() << false;
    }

    void receiptFillRules()
    {
        QFETCH(PrintSale, sale);
        QFETCH(QString, billCustomerType);
        QFETCH(bool, billed);
        QVERIFY(QCoro::waitFor(LocalService::print(sale)).status);
        QCOMPARE(service->printed.size(), 1);
        Json receipt = service->printed.first();
        // Whatever the case, the receipt holds exactly one SalePosAPIs block with one item, and
        // IsHasLottery is false.
        Json& block = receipt["SalePosAPIs"][0];
        QCOMPARE(receipt["SalePosAPIs"].size(), size_t(1));
        QCOMPARE(block["SalePosAPIItems"].size(), size_t(1));
        QCOMPARE(receipt["IsHasLottery"], Json(false));
        if (!billed) {
            for (const char* key : { "Code", "CustomerCode", "CustomerName", "BillCustomerType" })
                QVERIFY2(receipt[key].is_null(), key);
            for (const char* key : { "BillNumber", "LotteryNumber", "LotteryPrice", "QRData" })
                QVERIFY2(block[key].is_null(), key);
            return;
        }
        QCOMPARE(receipt["Code"], Json("1234567"));
        // In the billed row the customer number is empty, so these fields are empty text rather
        // than null.
        QCOMPARE(receipt["CustomerCode"], Json(""));
        QCOMPARE(receipt["CustomerName"], Json(""));
        QCOMPARE(JsonText::toQString(receipt["BillCustomerType"].get<std::string>()), billCustomerType);
        QCOMPARE(block["LotteryNumber"], Json("AB 123"));
    }

    // A non-numeric e-receipt amount stops the print before sending: code 0, a fixed message and
    // no request.
    void receiptWithoutNumericAmountIsNotSent()
    {
        PrintSale sale = paidCompanySale();
        sale.posapis[0].amount = QStringLiteral("арван");
        const MyResult result = QCoro::waitFor(LocalService::print(sale));
        QVERIFY(!result.status);
        QCOMPARE(result.message, QStringLiteral("The receipt is not printed: its e-receipt amount is not a number"));
        QCOMPARE(result.code, 0);
        QCOMPARE(service->requests().size(), 0);
    }

    // Constructing the recording runner and the fixed clock is enough for restart() to use them.
    // taskkill is run and waited for, and its exit code 128 does not stop the start. The program
    // is then started detached with the single argument " start ", spaces included, after one 1000
    // ms sleep. The program path is in a folder named local beside runner.folder.
    void restartStopsAndStartsTheService()
    {
        RecordingProcessRunner runner;
        runner.folder = QStringLiteral("/opt/kelvaro/pos");
        runner.exitCode = 128; // taskkill: no such process
        FixedClock clock;
        QCoro::waitFor(LocalService::restart());

        const QString exe = QStringLiteral("/opt/kelvaro/local/Kelvaro.Local.exe");
        QCOMPARE(LocalService::localExePath(), exe);
        QCOMPARE(runner.calls.size(), 2);
        QVERIFY(!runner.calls[0].detached);
        QCOMPARE(runner.calls[0].program, QStringLiteral("taskkill"));
        QCOMPARE(runner.calls[0].arguments, QStringList({ "/F", "/IM", "Kelvaro.Local.exe" }));
        QVERIFY(runner.calls[1].detached);
        QCOMPARE(runner.calls[1].program, exe);
        QCOMPARE(runner.calls[1].arguments, QStringList({ " start " }));
        QCOMPARE(clock.sleeps, QList<std::chrono::milliseconds>({ 1000ms }));
    }

    // The real runner gives the exit code of a process that ends, and -1 for a missing program or
    // one that overruns the 300 ms limit. The 3 s bound shows that the five-second sleep was
    // stopped.
    void systemRunnerGivesExitCodes_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("ends") << "sh" << QStringList({ "-c", "exit 3" }) << 3;
        QTest::newRow("missing program") << "kelvaro-no-such-program" << QStringList() << -1;
        QTest::newRow("overruns its limit") << "sleep" << QStringList({ "5" }) << -1;
    }

    void systemRunnerGivesExitCodes()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        ProcessRunner system;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(QCoro::waitFor(system.run(program, arguments, 300ms)), exitCode);
        QVERIFY(clock.elapsed() < 3000);
    }

    // A service that cannot start still gets both calls and the single sleep, and restart returns
    // without failing.
    void restartIgnoresAServiceThatCannotStart()
    {
        RecordingProcessRunner runner;
        runner.canStart = false;
        FixedClock clock;
        QCoro::waitFor(LocalService::restart());
        QCOMPARE(runner.calls.size(), 2);
        QCOMPARE(clock.sleeps.size(), 1);
    }
};

KELVARO_TEST(TestLocalService)
#include "tst_localService.moc"

#pragma once

#include "fakes/fakeBackend.h"

#include <QMap>

// The tax authority's merchant-information service on loopback, plain
// HTTP: answers "rest/merchant/info?regno=" from its register, or as a test
// programs it (a status, garbage, a hang) with answerAll.
class FakeTaxLookup : public FakeBackend
{
    Q_OBJECT
public:
    // A company and an individual the demo's lookup finds.
    static inline const QString demoCompanyNo = QStringLiteral("5317878");
    static inline const QString demoCompanyName = QStringLiteral("Келваро Демо ХХК");
    static inline const QString demoIndividualNo = QStringLiteral("УБ99887766");
    static inline const QString demoIndividualName = QStringLiteral("Бат-Эрдэнэ Болормаа");

    explicit FakeTaxLookup(QObject* parent = nullptr);

    // Listens on port (any when 0) and points the build setting at it.
    bool start(quint16 port = 0);

    // Register number to name; the demo's two are there from the start.
    QMap<QString, QString> registered;

    void answerAll(FakeResponse response);

private:
    FakeResponse lookUp(const FakeRequest& request) const;
};

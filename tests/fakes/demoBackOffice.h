#pragma once

#include "fakes/fakeBackend.h"

// Demo data of the manager's back office on a fake backend: stock
// balances, income and outgoing invoices of the last week, the branch's
// materials with their day count and daily average.
class DemoBackOffice
{
public:
    // The device key whose member is the demo manager.
    static inline const QString managerKey = QStringLiteral("MANAGER-DEMO-KEY");

    explicit DemoBackOffice(FakeBackend& api);

    static Json balances(bool byPiece);
    // The branch's material of an item id as it lists it at first, null when it has none.
    static Json material(const std::string& materialItemId);
    // Invoices of a type dated within the last week of now.
    static Json invoices(int type, const QDateTime& now);

private:
    FakeResponse updateMaterial(const FakeRequest& request);

    Json m_materials;
};

#pragma once

#include "fakes/demoBranchIds.h"
#include "fakes/fakeBackend.h"

// The cart's demo data over the demo branch: a second branch without
// pick-up, a repeat-purchase bonus of one free burger from 2 burgers in the
// cart on, and the picture that the surprise dialog shares.
class DemoCart
{
public:
    static inline const QString noPickupBranchId = QString::fromLatin1(demoZaisanBranchId);
    static inline const QString bonusProductId = QStringLiteral("p1");
    static constexpr double bonusFrom = 2;
    // Served at this path of the API host.
    static inline const QString surprisePath = QStringLiteral("surprise.jpg");

    // Adds the routes beside the demo branch.
    static void install(FakeBackend& api, const Json& branch);

    static QByteArray surprisePicture();
    // The demo branch and the one without pick-up.
    static Json branches(const Json& branch);
    // The branch of "id" among branches, dashes and case ignored; a
    // nameless one for an id none has.
    static FakeResponse branchOf(const Json& branches, const FakeRequest& request);

private:
    static FakeResponse repeatPurchase(const FakeRequest& request);
};

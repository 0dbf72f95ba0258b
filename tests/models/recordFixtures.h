#pragma once

#include "core/buildSettings.h"
#include "fakes/fakeBackend.h"
#include "models/branchMaterialItem.h"

// The fake backend as the API host of the request code.
struct FakeApi : FakeBackend
{
    FakeApi()
        : listening(listenTls())
    {
        BuildSettings::instance().apiHost = host();
    }

    const bool listening;
};

// A material with the quantity a page has set on it.
inline BranchMaterialItem fixtureMaterial(const char* materialItemId, double qty)
{
    BranchMaterialItem item;
    item.materialItemId = QString::fromLatin1(materialItemId);
    item.qty = qty;
    return item;
}

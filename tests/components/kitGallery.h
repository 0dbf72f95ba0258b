#pragma once

#include "kitFixture.h"

#include <functional>

// Called with each gallery page while it shows: a sheet of views, or the
// navigator with an overlay open.
using GalleryVisit = std::function<void(const QString& name, QWidget* page)>;

// Shows every page of the kit gallery in language, in turn, on a window
// of its own.
void showKitGallery(const QString& language, const GalleryVisit& visit);

// The gallery's languages as the rows of a test's data table.
inline void addGalleryLanguages()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("mn") << "mn";
    QTest::newRow("en") << "en";
}

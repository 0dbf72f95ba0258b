#pragma once

#include "kitFixture.h"

#include <functional>

// Called with each gallery page while it shows: a sheet of views, or the
// navigator with an overlay open.
using GalleryVisit = std::function<void(const QString& name, QWidget* page)>;

// Shows every page of the kit gallery in language, in turn, on a window
// of its own.
void showKitGallery(const QString& language, const GalleryVisit& visit);

// Rows of a test's data table, one per language code.
inline void addLanguageRows(const QStringList& codes)
{
    QTest::addColumn<QString>("language");
    for (const QString& code : codes)
        QTest::newRow(qPrintable(code)) << code;
}

// The gallery's languages as the rows of a test's data table.
inline void addGalleryLanguages()
{
    addLanguageRows({ QStringLiteral("mn"), QStringLiteral("en") });
}

// Every language of the translations: for pages whose texts each of them
// changes (a word of Japanese wider than its English, a longer title).
inline void addEveryLanguage()
{
    addLanguageRows(languages);
}

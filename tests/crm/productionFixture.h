#pragma once

#include "components/myText.h"
#include "components/settingsRightSideListTile.h"
#include "crm/pageFixture.h"

#include <QTest>

// The texts of the shown back-office rows, "title|subtitle|value".
inline QStringList shownTiles(const QWidget* page)
{
    QStringList rows;
    for (const SettingsRightSideListTile* tile : page->findChildren<SettingsRightSideListTile*>()) {
        if (!tile->isVisibleTo(page->window()))
            continue;
        QStringList texts;
        for (const MyText* text : tile->findChildren<MyText*>())
            if (!text->text().isEmpty())
                texts << text->text();
        rows << texts.join(u'|');
    }
    return rows;
}

// A back-office page on the fake backend, pushed in a 600 x 800 window.
struct ProductionFixture : PageFixture
{
    ProductionFixture()
        : PageFixture(600, 800)
    {
    }

    QString body(const QString& path) const { return QString::fromUtf8(api.requests(path).last().body); }
};

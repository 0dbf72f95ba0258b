#pragma once

#include "components/kitFixture.h"
#include "components/myText.h"
#include "components/settingsRightSideListTile.h"
#include "core/buildSettings.h"
#include "fakes/fakeBackend.h"
#include "models/branch.h"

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
struct ProductionFixture
{
    FakeBackend api;
    KitWindow window { 600, 800 };

    ProductionFixture()
    {
        Utils::branch = Branch {};
        if (!api.listenTls())
            qFatal("no fake backend");
        BuildSettings::instance().apiHost = api.host();
    }

    template <class Page>
    Page* show(Page* page)
    {
        QCoro::Task<Navigator::Result> shown = window.navigator->push(page);
        Q_UNUSED(shown);
        KitWindow::settle();
        return page;
    }

    // Taps the shown row of a picker or list whose name is name.
    void tapNamed(const QString& name) const
    {
        QWidget* row = window.find<QWidget>(name);
        QVERIFY2(row, qPrintable(name));
        window.tap(row);
    }

    QString body(const QString& path) const { return QString::fromUtf8(api.requests(path).last().body); }
};

#pragma once

#include "fakes/screenCheck.h"
#include "components/accessibleTree.h"
#include "components/kitFixture.h"
#include "core/buildSettings.h"
#include "core/utils.h"
#include "fakes/fakeBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

// A folder of the build folder, back-office-renders/ unless named: each
// state saved there, as <name>-<language>.png, must be readable by
// assistive technology and pass the screen check as shown and at 800 px
// wide, the narrow hub of a small branch screen.
struct RenderFolder
{
    static inline const QList<int> narrowWidths { 800 };

    QDir out;

    explicit RenderFolder(const QString& name = QStringLiteral("back-office-renders"))
        : out(QCoreApplication::applicationDirPath() + QStringLiteral("/../") + name)
    {
    }

    bool make() const { return out.mkpath(QStringLiteral(".")); }

    void save(QWidget* widget, const QString& name) const
    {
        KitWindow::awaitStill(widget);
        const QStringList faults = treeFaults(widget);
        QVERIFY2(faults.isEmpty(), qPrintable(name + QStringLiteral(": ") + faults.join(QStringLiteral("; "))));
        const QString file = out.filePath(name + u'-' + Utils::language + QStringLiteral(".png"));
        QVERIFY2(widget->grab().save(file), qPrintable(file));
        ScreenCheck::verify(widget->window(), out, name, narrowWidths);
    }
};

// Points the app at api, listening, whose "member/branch" answers the demo
// branch; false when it cannot listen.
inline bool serveDemoBranch(FakeBackend& api)
{
    QFile branchFile(QStringLiteral(":/fixtures/demo/branch.json"));
    if (!api.listenTls() || !branchFile.open(QIODevice::ReadOnly))
        return false;
    BuildSettings::instance().apiHost = api.host();
    api.replace("GET", QStringLiteral("member/branch"), FakeResponse::envelope(*JsonText::parse(branchFile.readAll())));
    return true;
}

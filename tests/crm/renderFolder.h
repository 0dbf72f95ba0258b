#pragma once

#include "components/accessibleTree.h"
#include "components/kitFixture.h"
#include "core/utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

// The build folder's back-office-renders/: each state saved there, as
// <name>-<language>.png, must be readable by assistive technology.
struct RenderFolder
{
    QDir out { QCoreApplication::applicationDirPath() + QStringLiteral("/../back-office-renders") };

    bool make() const { return out.mkpath(QStringLiteral(".")); }

    void save(QWidget* widget, const QString& name) const
    {
        QTest::qWait(350);
        KitWindow::settle();
        const QStringList faults = treeFaults(widget);
        QVERIFY2(faults.isEmpty(), qPrintable(name + QStringLiteral(": ") + faults.join(QStringLiteral("; "))));
        const QString file = out.filePath(name + u'-' + Utils::language + QStringLiteral(".png"));
        QVERIFY2(widget->grab().save(file), qPrintable(file));
    }
};

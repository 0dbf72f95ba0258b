#pragma once

#include "components/accessibleTree.h"
#include "components/kitFixture.h"
#include "core/utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

// The build folder's back-office-renders/: each state saved there must be
// readable by assistive technology.
struct RenderFolder
{
    QDir out;

    bool make()
    {
        out = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../back-office-renders"));
        return out.mkpath(QStringLiteral("."));
    }

    // Saves widget as name-<language>.png once its animations have run.
    void save(QWidget* widget, const QString& name) const
    {
        QTest::qWait(350);
        KitWindow::settle();
        QCOMPARE(treeFaults(widget), QStringList());
        const QString file = out.filePath(name + u'-' + Utils::language + QStringLiteral(".png"));
        QVERIFY2(widget->grab().save(file), qPrintable(file));
    }
};

#pragma once

#include "fakes/screenCheck.h"
#include "components/accessibleTree.h"
#include "components/kitFixture.h"
#include "core/utils.h"

#include <QDir>
#include <QTest>

// The widths a kiosk page is shown at, besides the test window's own.
inline const QList<int> kioskWidths {800, 1280};

// Renders widget to <build>/renders/<name>-<language>.png after
// checking its accessibility tree and its screen, at its own width and at
// each of widths.
inline void saveRender(QWidget* widget, const QString& name, const QList<int>& widths = {})
{
    QDir out(QCoreApplication::applicationDirPath() + QStringLiteral("/../renders"));
    QVERIFY(out.mkpath(QStringLiteral(".")));
    KitWindow::awaitStill(widget);
    const QStringList faults = treeFaults(widget);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    const QString file = out.filePath(name + u'-' + Utils::language + QStringLiteral(".png"));
    QVERIFY2(widget->grab().save(file), qPrintable(file));
    ScreenCheck::verify(widget->window(), out, name, widths);
}

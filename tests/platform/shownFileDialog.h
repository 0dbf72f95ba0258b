#pragma once

#include "fakes/shownScreens.h"

#include <QApplication>
#include <QFileDialog>
#include <QTest>

// The file dialog a platform layer opened, once it is visible and checked
// as it shows (the layer closes it itself); null when none shows within
// the wait.
inline QFileDialog* shownFileDialog()
{
    QFileDialog* found = nullptr;
    const bool shown = QTest::qWaitFor([&found] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
                found = dialog;
        return found != nullptr;
    });
    if (!shown)
        return nullptr;
    ShownScreens::checkAtEnd(found);
    return found;
}

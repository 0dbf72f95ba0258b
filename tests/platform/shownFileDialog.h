#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QTest>

// The file dialog a platform layer opened, once it is visible; null when
// none shows within the wait.
inline QFileDialog* shownFileDialog()
{
    QFileDialog* found = nullptr;
    const bool shown = QTest::qWaitFor([&found] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
                found = dialog;
        return found != nullptr;
    });
    return shown ? found : nullptr;
}

#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// The message box with one button; completes with the value it closes with,
// nothing when closed by its default button or a tap outside.
QCoro::Task<std::optional<QString>> showInfoDialog(QString title = QString(), QString note = QString(),
    QString btnText = QStringLiteral("За"));

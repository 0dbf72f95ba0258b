#pragma once

#include "core/enums.h"
#include "core/myResult.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

// The shared dialogs, shown on the program's navigator.

// The message box with one button; completes with the value it closes with,
// nothing when closed by its default button or a tap outside. With onTap
// the button runs it instead and the box stays open.
QCoro::Task<std::optional<QString>> showInfoDialog(QString title = QString(), QString note = QString(),
    QString btnText = QStringLiteral("За"), std::function<void()> onTap = {});

// The confirmation: "yes", "no", or nothing when dismissed by a tap outside.
// Empty button titles become the texts of "yes" and "no".
QCoro::Task<std::optional<QString>> showYesNoDialog(QString title = QString(), QString note = QString(),
    QString yesBtnTitle = QString(), QString noBtnTitle = QString());

// The confirmation of showYesNoDialog, with its dialog: an opener whose
// question is about something that goes away closes the dialog, and the
// answer is then nothing.
struct OpenQuestion
{
    QPointer<QWidget> dialog;
    QCoro::Task<std::optional<QString>> answer;
};
// An answer that is already nothing.
QCoro::Task<std::optional<QString>> noAnswer();

OpenQuestion openYesNoDialog(QString title = QString(), QString note = QString(), QString yesBtnTitle = QString(),
    QString noBtnTitle = QString());

// Opens the loading dialog; completes once it is up, or with isAutoHide once
// it has closed itself after delay.
QCoro::Task<void> showLoadingDialog(QString text = QString(), LoadingType type = LoadingType::loading, bool dismissible = false,
    bool isAutoHide = false, std::chrono::milliseconds delay = std::chrono::seconds(3));

// After 250 ms clears the loading state and closes the newest loading dialog
// still open; it never closes another route.
QCoro::Task<void> closeLoadingDialog();

// Runs request under the loading dialog. A result with status true closes
// the dialog and is given back; a failure turns the dialog into an error box
// with the message and gives nothing.
QCoro::Task<std::optional<MyResult>> showLoadingWithRequest(std::function<QCoro::Task<MyResult>()> request, bool showLoading = true);
QCoro::Task<std::optional<MyResult>> showLoadingWithRequest(std::function<QCoro::Task<std::optional<MyResult>>()> request,
    bool showLoading = true);

/*
 * Shows the shared dialogs on the navigator that Utils::navigatorKey returns, each as a QCoro
 * task. A question dialog's task completes with the value its route is closed with, which
 * closeDialogOf passes to the navigator's closeRouteOf. The loading functions keep their type,
 * message and error text in the Loading singleton and open one LoadingDialog route over it.
 * closeThisLoadingDialog pauses, clears that state, then closes the route if the dialog still
 * exists. showLoadingWithRequest wraps a request so that its result decides whether the dialog
 * closes or turns into an error.
 */
#include "components/dialogs.h"

#include "components/button.h"
#include "components/dialogButton.h"
#include "components/loading.h"
#include "components/loadingDialog.h"
#include "components/myAlertDialog.h"
#include "components/navigator.h"
#include "components/navigator.h"
#include "core/screenSize.h"
#include "core/spacing.h"
#include "core/utils.h"
#include "localizations/lang.h"
#include "platform/clock.h"

using namespace std::chrono_literals;

// Closes the route that holds widget, whichever route is on top.
static void closeDialogOf(QWidget* widget, std::optional<QString> value = std::nullopt)
{
    // Without a navigator nothing is closed; value is what the route's task completes with.
    if (Navigator* navigator = Utils::navigatorKey())
        navigator->closeRouteOf(widget, std::move(value));
}

static Button* infoDialogButton(const QString& btnText, std::function<void()> onTap)
{
    ButtonOptions o;
    // Grey at an alpha of 77 out of 255, about 30 percent.
    o.backgroundColor = QColor(158, 158, 158, 77);
    o.borderRadius = flex;
    // The accent, lightened to read on that grey over the dialog's dark.
    o.fontColor = Styles::readableOn(Styles::accentOnDark, QColor(0xFF697173));
    // The font is 16 on mobile and 24 elsewhere; yesNoDialogButton uses the same sizes.
    o.fontSize = Utils::isMobile() ? 16 : 24;
    o.fontWeight = 500;
    o.letterSpacing = 0.75;
    o.mainAxisAlignment = MainAxisAlignment::center;
    o.mainAxisSize = MainAxisSize::max;
    o.title = btnText;
    // The button is built without a tap first, because the closing lambda needs the button's own
    // pointer.
    auto* button = new Button(nullptr, o);
    // A given onTap replaces the closing, so the box stays open. Otherwise the tap closes the
    // route with no value, and the task completes with nothing.
    button->setOnTap(onTap ? std::move(onTap) : std::function<void()>([button] { closeDialogOf(button); }));
    return button;
}

// An answer button of the confirmation, named after its answer.
static DialogButton* yesNoDialogButton(const QString& value, const QString& title, const QColor& color)
{
    DialogButtonLook look;
    look.fontColor = color;
    look.fontSize = Utils::isMobile() ? 16 : 24;
    // With an empty title, the answer value ("yes" or "no") becomes the translation key. A title
    // that is given is shown as it stands.
    look.titleKey = title.isEmpty() ? value : QString();
    auto* button = new DialogButton(nullptr, title, look);
    // The object name is the answer, so the buttons can be found by answer.
    button->setObjectName(value);
    button->setOnTap([button, value] { closeDialogOf(button, value); });
    return button;
}

static MyAlertDialog* yesNoDialog(const QString& title, const QString& note, const QString& yesBtnTitle, const QString& noBtnTitle)
{
    // No is added before yes, which sets their order in the button row.
    QWidget* no = yesNoDialogButton(QStringLiteral("no"), noBtnTitle, Styles::cream);
    QWidget* yes = yesNoDialogButton(QStringLiteral("yes"), yesBtnTitle, Styles::accentOnDark);
    return new MyAlertDialog(title, note, {no, yes});
}

QCoro::Task<std::optional<QString>> showInfoDialog(QString title, QString note, QString btnText, std::function<void()> onTap)
{
    Navigator* navigator = Utils::navigatorKey();
    // With no navigator, nothing is shown and the task completes with nothing at once.
    if (!navigator)
        co_return std::nullopt;
    QWidget* dialog = new MyAlertDialog(title, note, {infoDialogButton(btnText, std::move(onTap))});
    co_return co_await navigator->showDialog(dialog, true);
}

QCoro::Task<std::optional<QString>> noAnswer()
{
    co_return std::nullopt;
}

OpenQuestion openYesNoDialog(QString title, QString note, QString yesBtnTitle, QString noBtnTitle)
{
    Navigator* navigator = Utils::navigatorKey();
    // A null dialog goes with an answer that is already nothing, so callers can await it as usual.
    if (!navigator)
        return { nullptr, noAnswer() };
    QWidget* dialog = yesNoDialog(title, note, yesBtnTitle, noBtnTitle);
    // The answer task is handed back unawaited, so the caller holds the dialog while the answer is
    // pending.
    return { dialog, navigator->showDialog(dialog, true) };
}

QCoro::Task<std::optional<QString>> showYesNoDialog(QString title, QString note, QString yesBtnTitle, QString noBtnTitle)
{
    OpenQuestion question = openYesNoDialog(title, note, yesBtnTitle, noBtnTitle);
    // A Task can only be moved, so it is moved out of the struct to await it.
    co_return co_await std::move(question.answer);
}

static QString nullText()
{
    return QStringLiteral("null");
}

// Opens a loading dialog without waiting for it to close.
static QPointer<LoadingDialog> openLoadingDialog(const QString& text, LoadingType type, bool dismissible)
{
    Navigator* navigator = Utils::navigatorKey();
    if (!navigator)
        return nullptr;
    auto* dialog = new LoadingDialog;
    QCoro::Task<std::optional<QString>> shown = navigator->showDialog(dialog, dismissible);
    // The shown task is dropped, so the dialog opens without anyone waiting for its close.
    Q_UNUSED(shown);
    // The type and message go to the shared Loading state, not to the dialog object.
    Loading::instance().setType(type);
    Loading::instance().setMessage(text);
    // A QPointer, so later code can tell whether the dialog has already been destroyed.
    return dialog;
}

// Clears the state and closes this loading dialog if it is still open.
static QCoro::Task<void> closeThisLoadingDialog(QPointer<LoadingDialog> dialog)
{
    // The 250 ms pause comes before the shared state is cleared and the route closes.
    co_await Clock::instance().sleep(250ms);
    Loading::instance().clear();
    if (dialog)
        closeDialogOf(dialog);
}

QCoro::Task<void> showLoadingDialog(QString text, LoadingType type, bool dismissible, bool isAutoHide, std::chrono::milliseconds delay)
{
    QPointer<LoadingDialog> dialog = openLoadingDialog(text, type, dismissible);
    // Returns right after opening when auto hide is off, and also when no dialog opened because
    // there is no navigator.
    if (!isAutoHide || !dialog)
        co_return;
    co_await Clock::instance().sleep(delay);
    // Checked again after the delay, since the dialog may have been dismissed and destroyed
    // meanwhile.
    if (dialog)
        closeDialogOf(dialog);
}

QCoro::Task<void> closeLoadingDialog()
{
    // The last entry is taken as the newest. With none open, only the shared state is cleared.
    const QList<LoadingDialog*> open = LoadingDialog::openDialogs();
    co_await closeThisLoadingDialog(open.isEmpty() ? nullptr : open.last());
}

QCoro::Task<std::optional<MyResult>> showLoadingWithRequest(std::function<QCoro::Task<std::optional<MyResult>>()> request, bool showLoading)
{
    QPointer<LoadingDialog> dialog;
    if (showLoading) {
        // The close button is set on the shared state before the dialog opens, and the dialog is
        // not dismissible.
        Loading::instance().setCloseButton();
        dialog = openLoadingDialog(QString(), LoadingType::loading, false);
    }
    const std::optional<MyResult> result = co_await request();
    // No result: the dialog shows the text "null" and stays open, and nothing is returned.
    if (!result) {
        if (showLoading)
            Loading::instance().setData(nullText());
        co_return std::nullopt;
    }
    // Success: the dialog closes after its 250 ms pause, then the result is returned.
    if (result->status) {
        if (showLoading)
            co_await closeThisLoadingDialog(dialog);
        co_return result;
    }
    // Failure: the result's message is shown in the still open dialog, and nothing is returned.
    if (showLoading)
        Loading::instance().setData(result->message);
    co_return std::nullopt;
}

QCoro::Task<std::optional<MyResult>> showLoadingWithRequest(std::function<QCoro::Task<MyResult>()> request, bool showLoading)
{
    // Named: a lambda made into a std::function inside co_await is destroyed twice by GCC 12.
    std::function<QCoro::Task<std::optional<MyResult>>()> wrapped = [&request]() -> QCoro::Task<std::optional<MyResult>> {
        co_return co_await request();
    };
    std::optional<MyResult> result = co_await showLoadingWithRequest(wrapped, showLoading);
    co_return result;
}

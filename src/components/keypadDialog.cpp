/*
 * Base widget for key-pad dialogs: subclasses add their views, choose the key labels and implement
 * tapKey, backspace and tapDone. The constructor lays out the views, the key box, a divider and
 * the cancel/done row. setKeys swaps in a NumberKeys widget whose callbacks route back to the
 * subclass. close ends the navigator route with a value, and cancel calls it with the value fixed
 * at construction.
 */
#include "components/keypadDialog.h"

#include "components/dialogButton.h"
#include "components/navigator.h"
#include "core/screenSize.h"
#include "core/styles.h"
#include "core/spacing.h"
#include "localizations/lang.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

// Twelve labels in reading order, ending with ".", "0" and "backspace".
const QStringList KeypadDialog::digitKeys = {"1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "0", "backspace"};

KeypadDialog::KeypadDialog(int width, std::optional<QString> cancelValue, QWidget* parent)
    : QWidget(parent)
    , m_views(new QVBoxLayout)
    , m_keyBox(new QVBoxLayout)
    , m_done(new DialogButton(nullptr, Lang::get(QStringLiteral("done")), DialogButtonLook {.fontColor = Styles::mutedOnDark}))
{
    // On a screen narrower than the requested width, the panel shrinks to the screen's width.
    setFixedWidth(qMin(width, getScreenWidth(Utils::navigatorKey())));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, int(flex3), 0, int(flex));
    column->setSpacing(int(flex2));
    m_views->setSpacing(int(flex2));
    column->addLayout(m_views);
    m_keyBox->setAlignment(Qt::AlignHCenter);
    column->addLayout(m_keyBox);

    auto* divider = new QWidget;
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette line = divider->palette();
    line.setColor(QPalette::Window, Styles::muted);
    divider->setPalette(line);
    column->addWidget(divider);

    // cancelValue is copied into the handler, so cancelling returns the same value every time.
    auto* cancel = new DialogButton([this, cancelValue] { close(cancelValue); }, Lang::get(QStringLiteral("cancel")),
        DialogButtonLook {.fontColor = Styles::mutedOnDark});
    cancel->setObjectName(QStringLiteral("cancel"));
    m_done->setObjectName(QStringLiteral("done"));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(int(flex2), 0, int(flex2), 0);
    row->addWidget(cancel, 1);
    row->addWidget(m_done, 1);
    column->addLayout(row);
}

void KeypadDialog::addView(QWidget* view)
{
    m_views->addWidget(view);
}

void KeypadDialog::setKeys(const QStringList& labels, NumberKeys::Grid grid)
{
    // Rebuilding an identical pad is skipped, so repeated calls leave the shown keys and their
    // state alone.
    if (m_keys && m_keyLabels == labels && m_keyWidth == grid.width)
        return;
    removeKeys();
    m_keyLabels = labels;
    m_keyWidth = grid.width;
    m_keys = new NumberKeys(labels, grid, [this](const QString& label) { tapKey(label); }, [this] { backspace(); });
    m_keyBox->addWidget(m_keys, 0, Qt::AlignHCenter);
}

void KeypadDialog::removeKeys()
{
    if (!m_keys)
        return;
    m_keyBox->removeWidget(m_keys);
    // Hidden at once, while deleteLater defers the deletion to the event loop, so a call made from
    // inside a key callback does not destroy the widget under it.
    m_keys->hide();
    m_keys->deleteLater();
    m_keys = nullptr;
}

void KeypadDialog::setDoneEnabled(bool enabled)
{
    m_doneEnabled = enabled;
    // Disabled reads grey, yet readable on the dark ground.
    m_done->setFontColor(enabled ? Styles::accentOnDark : Styles::mutedOnDark);
    // An empty handler makes Done ignore taps; the Task returned by tapDone is started and not
    // awaited.
    m_done->setOnTap(enabled ? std::function<void()>([this] { tapDone(); }) : std::function<void()>());
}

void KeypadDialog::setDoneTitle(const QString& title)
{
    m_done->setTitle(title);
}

void KeypadDialog::close(std::optional<QString> value)
{
    if (Navigator* navigator = Utils::navigatorKey())
        navigator->closeRouteOf(this, std::move(value));
}

void KeypadDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(rect(), Corners::all(flex2)), Styles::dark);
}

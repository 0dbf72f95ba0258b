/*
 * Shows a key taken from the clipboard next to a paste button and closes its route through the
 * navigator. Cancel closes with "cancel"; save closes with m_key, which holds the last non-empty
 * clipboard text.
 */
#include "widgets/start/setDesktopKeyDialog.h"

#include "components/dialogButton.h"
#include "components/myIconButton.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "core/spacing.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QVBoxLayout>

static constexpr Icon pasteIcon = 0xe14f;

SetDesktopKeyDialog::SetDesktopKeyDialog(QWidget* parent)
    : QWidget(parent)
    , m_keyText(new MyText(QString(), TextStyle { .weight = 700, .size = 18, .color = Styles::dark, .alignment = Qt::AlignCenter }))
{
    setObjectName(QStringLiteral("SetDesktopKeyDialog"));
    setFixedWidth(600);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(flex2, flex2, flex2, flex2);
    layout->addWidget(new MyText(QStringLiteral("Set desktop app key"), TextStyle { .weight = 500, .size = 20, .color = Styles::dark }));

    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(m_keyText, 1);
    auto* pasteButton = new MyIconButton(pasteIcon, IconButtonLook { .iconColor = Styles::dark, .key = QStringLiteral("paste"), .onTap = [this] { paste(); } });
    keyRow->addWidget(pasteButton);
    layout->addLayout(keyRow);

    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new DialogButton([this] { close(QStringLiteral("cancel")); }, QString(),
                           DialogButtonLook { .backgroundColor = Qt::white, .fontColor = Styles::dark, .titleKey = QStringLiteral("cancel") }),
        1);
    // The lambda reads m_key when tapped, so it returns the latest paste.
    buttons->addWidget(new DialogButton([this] { close(m_key); }, QString(),
                           DialogButtonLook { .backgroundColor = Qt::white, .fontColor = Styles::accent, .titleKey = QStringLiteral("save") }),
        1);
    layout->addLayout(buttons);
}

void SetDesktopKeyDialog::paste()
{
    const QString text = QGuiApplication::clipboard()->text();
    // An empty clipboard leaves any key pasted earlier in place.
    if (text.isEmpty())
        return;
    m_key = text;
    m_keyText->setText(text);
}

void SetDesktopKeyDialog::close(const QString& result)
{
    // Both buttons end here, and the result goes to whoever awaits the dialog, as
    // SplashWidget::showKeyDialog does.
    Utils::navigatorKey()->closeRouteOf(this, result);
}

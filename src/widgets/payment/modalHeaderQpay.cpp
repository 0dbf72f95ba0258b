/*
 * Lays out the header row: a bold title that takes the spare width, then a transparent,
 * accent-coloured text button that runs onToggle, then a close icon that runs onClose. Both
 * callbacks are moved into their buttons.
 */
#include "widgets/payment/modalHeaderQpay.h"

#include "components/myIconButton.h"
#include "components/myText.h"
#include "core/spacing.h"
#include "localizations/lang.h"

#include <QHBoxLayout>

ModalHeaderQpay::ModalHeaderQpay(const QString& title, const QString& toggleText, std::function<void()> onToggle,
    std::function<void()> onClose, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ModalHeaderQpay"));
    setFixedHeight(56);
    ButtonOptions toggleLook;
    toggleLook.backgroundColor = Qt::transparent;
    toggleLook.fontColor = Styles::accent;
    toggleLook.fontSize = 14;
    toggleLook.key = QStringLiteral("toggle");
    toggleLook.title = toggleText;
    m_toggle = new Button(std::move(onToggle), toggleLook);
    m_close = new MyIconButton(Icons::close, IconButtonLook { .backgroundColor = Qt::transparent, .iconColor = Styles::dark,
        .key = QStringLiteral("close"), .onTap = std::move(onClose), .padding = { 8, 8, 8, 8 } });
    m_close->setAccessibleName(Lang::get("close"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(flex2), 0, int(flex), 0);
    // Stretch factor 1 on the title pushes both buttons to the right edge.
    row->addWidget(new MyText(title, TextStyle { .weight = 700, .size = 18, .color = Styles::dark }), 1);
    row->addWidget(m_toggle);
    row->addWidget(m_close);
}

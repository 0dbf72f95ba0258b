/*
 * A bottom bar holding one full-width accent button that runs onTap. resizeEvent recomputes the
 * side margins on every resize, so the button is never wider than 800 and stays centred.
 */
#include "widgets/payment/paymentFooter.h"

#include "components/button.h"
#include "core/spacing.h"

#include <QHBoxLayout>

static constexpr int footerWidest = 800;

PaymentFooter::PaymentFooter(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PaymentFooter"));
    ButtonOptions options;
    options.backgroundColor = Styles::accent;
    options.fontColor = Qt::white;
    options.fontWeight = 500;
    options.key = QStringLiteral("newOrder");
    options.mainAxisAlignment = MainAxisAlignment::center;
    options.mainAxisSize = MainAxisSize::max;
    options.title = QStringLiteral("Шинэ захиалга хийх");
    options.upperCase = true;
    m_button = new Button(std::move(onTap), options);
    auto* row = new QHBoxLayout(this);
    row->addWidget(m_button);
}

void PaymentFooter::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // At width 1000 each side gets (1000 − 800) / 2 = 100. At 800 or less each side gets flex2.
    const int side = width() > footerWidest ? (width() - footerWidest) / 2 : int(flex2);
    layout()->setContentsMargins(side, int(flex), side, int(flex2));
}

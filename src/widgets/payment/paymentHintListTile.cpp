/*
 * A row with a muted translated label and a right-aligned value in its given colour. paintEvent
 * draws a bottom divider only when the row was built with divider set.
 */
#include "widgets/payment/paymentHintListTile.h"

#include "components/myText.h"
#include "core/spacing.h"
#include "localizations/lang.h"

#include <QHBoxLayout>
#include <QPainter>

PaymentHintListTile::PaymentHintListTile(const QString& labelKey, const QString& value, bool divider, QColor valueColor, QWidget* parent)
    : QWidget(parent)
    , m_value(new MyText(value, TextStyle { .weight = 500, .size = 14, .color = valueColor, .alignment = Qt::AlignRight }))
    , m_divider(divider)
{
    // The label key doubles as the object name, so each row can be found by its key.
    setObjectName(labelKey);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, int(flex), 0, int(flex));
    row->addWidget(new MyText(Lang::get(labelKey), TextStyle { .size = 14, .color = Styles::mutedOnDark }), 1);
    m_value->setObjectName(QStringLiteral("value"));
    // Both sides have stretch 1, so label and value get equal halves.
    row->addWidget(m_value, 1);
}

void PaymentHintListTile::paintEvent(QPaintEvent*)
{
    if (!m_divider)
        return;
    QPainter painter(this);
    // A half-pixel line along the bottom edge, in the divider colour at 30% opacity.
    painter.fillRect(QRectF(0, height() - 0.5, width(), 0.5), Styles::withOpacity(Styles::divider, 0.3));
}

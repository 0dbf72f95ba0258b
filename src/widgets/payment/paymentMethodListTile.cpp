/*
 * A rounded, tappable tile for one payment method, with a centred 40×40 image, its name on up to
 * two lines and, when note gives text, that note plus a small return button. The return button is
 * a child of the tile placed outside its layout, so resizeEvent moves it to the top right corner
 * and raises it each time.
 */
#include "widgets/payment/paymentMethodListTile.h"

#include "components/imageBox.h"
#include "components/inkTile.h"
#include "components/myIconButton.h"
#include "components/myText.h"
#include "core/jsonText.h"
#include "core/spacing.h"
#include "localizations/lang.h"
#include "widgets/payment/paymentActions.h"

#include <QVBoxLayout>

static constexpr Icon returnIcon = 0xe166;

QString PaymentMethodListTile::note(const MemberSalePaymentMethod& method, const MemberSale& sale)
{
    // A paid amount wins over the voucher discount: a voucher method that paid 5000 shows the paid
    // note, not the percent.
    const double paid = method.pricePaid(sale.payments);
    if (paid > 0)
        return u'(' + ExtendedDouble::toMoney(paid) + QStringLiteral("₮ ") + Lang::get("paid").toLower() + u')';
    const double percent = sale.voucherPercent.value_or(0.0);
    if (method.paymentType == PaymentActions::voucher && percent > 0)
        return u'(' + JsonText::numberText(percent) + QStringLiteral("% хямдарсан)");
    return QString();
}

PaymentMethodListTile::PaymentMethodListTile(const MemberSalePaymentMethod& method, const MemberSale& sale,
    std::function<void()> onTap, std::function<void()> onReturn, QWidget* parent)
    : QWidget(parent)
    , m_tile(new InkTile(this))
{
    // For example "paymentMethod17"; a method without a type gives "paymentMethod0".
    setObjectName(QStringLiteral("paymentMethod%1").arg(method.paymentType.value_or(0)));
    m_tile->setFill(Styles::faintFill);
    m_tile->setCorners(Corners::all(flex));
    m_tile->setOnTap(std::move(onTap));
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(m_tile);
    auto* column = new QVBoxLayout(m_tile);
    column->setContentsMargins(flex, flex2, flex, flex2);
    column->setSpacing(flexH);
    auto* image = new ImageBox;
    image->setFixedSize(40, 40);
    image->setUrl(method.imgUrl);
    column->addWidget(image, 0, Qt::AlignHCenter);
    auto* name = new MyText(method.name, TextStyle { .weight = 500, .size = 14, .color = Qt::white, .alignment = Qt::AlignCenter, .maxLines = 2, .minSize = 10 });
    name->setObjectName(QStringLiteral("name"));
    column->addWidget(name);
    const QString text = note(method, sale);
    // Without a note there is no return button; m_return stays nullptr, and resizeEvent then
    // leaves everything alone.
    if (text.isEmpty())
        return;
    auto* noteView = new MyText(text, TextStyle { .size = 11, .color = Styles::cream, .alignment = Qt::AlignCenter });
    noteView->setObjectName(QStringLiteral("note"));
    column->addWidget(noteView);
    // The button is parented to the tile but never added to a layout, so its position is set by
    // hand.
    m_return = new MyIconButton(returnIcon,
        IconButtonLook { .backgroundColor = Qt::transparent, .iconColor = Styles::accentOnDark, .iconSize = 18, .key = QStringLiteral("return"),
            .onTap = std::move(onReturn), .padding = { 2, 2, 2, 2 } },
        m_tile);
    m_return->setAccessibleName(Lang::get("return") + u' ' + method.name);
}

void PaymentMethodListTile::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_return) {
        m_return->adjustSize();
        // adjustSize first, so the button keeps its own size; it then sits flexH in from the
        // tile's right and top edges.
        m_return->move(width() - m_return->width() - flexH, int(flexH));
        m_return->raise();
    }
}

#include "widgets/cart/cartListTile.h"

#include "components/button.h"
#include "components/imageBox.h"
#include "components/myIconButton.h"
#include "components/myText.h"
#include "core/appValues.h"
#include "core/formats.h"
#include "localizations/lang.h"
#include "providers/dataProvider.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr Icon plusIcon = 0xe145;
constexpr Icon minusIcon = 0xe15b;
constexpr Icon deleteIcon = 0xe872;
constexpr Icon deleteGiftIcon = 0xe8f6;
constexpr Icon takeAwayOn = 0xe834;
constexpr Icon takeAwayOff = 0xe835;

MyText* tileText(const QString& text, const QString& name, TextStyle style)
{
    auto* view = new MyText(text, style);
    view->setObjectName(name);
    return view;
}

MyIconButton* cartButton(Icon icon, const QString& name, const QString& key, const QColor& color, double size, std::function<void()> onTap)
{
    auto* button = new MyIconButton(icon,
        IconButtonLook {.backgroundColor = Styles::withOpacity(Qt::white, 0.08), .iconColor = color, .iconSize = size, .key = key,
            .onTap = std::move(onTap), .padding = QMargins(2, 2, 2, 2)});
    button->setObjectName(name);
    return button;
}

}

CartListTile::CartListTile(RestaurantMenuItem product, RestaurantMenuItemCartCss css, QWidget* parent)
    : QWidget(parent)
    , m_product(std::move(product))
    , m_css(css)
{
    setObjectName(QStringLiteral("cartTile_") + m_product.id);
    setFixedHeight(int(m_css.tileHeight));
    const qint64 pieces = m_product.qty();
    auto* column = new QVBoxLayout(this);
    const int unit = int(m_css.unit);
    column->setContentsMargins(unit, unit, unit, 0);
    column->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->setSpacing(unit);
    top->addWidget(picture(pieces));
    top->addWidget(texts(), 1);
    top->addWidget(buttons());
    column->addLayout(top, 1);
    column->addWidget(bottomBar(pieces));
}

CartListTile::Amount CartListTile::amountOf(const RestaurantMenuItem& product, qint64 pieces)
{
    if (product.bonusQty >= 1) {
        const double price = product.price.value_or(0.0);
        return Amount {price * double(pieces), std::max(0.0, price * double(pieces) - price * double(product.bonusQty))};
    }
    return Amount {std::nullopt, product.discountedPrice.value_or(0.0) * double(pieces)};
}

QWidget* CartListTile::picture(qint64 pieces)
{
    auto* box = new ImageBox;
    box->setObjectName(QStringLiteral("picture"));
    box->setFixedSize(int(m_css.pictureSide), int(m_css.pictureSide));
    box->setCorners(Corners::all(m_css.unit));
    if (!m_product.imageUrl.isEmpty())
        box->setUrl(m_product.imageUrl);
    auto* over = new QGridLayout(box);
    over->setContentsMargins(0, 0, 0, 0);
    over->addWidget(tileText(formatter.format(double(pieces)), QStringLiteral("qty"),
                        TextStyle {.weight = 700, .size = m_css.qtySize, .color = Qt::white, .alignment = Qt::AlignCenter,
                            .foreground = QPen(Qt::white, 1.5)}),
        0, 0, Qt::AlignCenter);
    return box;
}

QWidget* CartListTile::texts()
{
    auto* texts = new QWidget;
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(m_css.unit / 2));
    column->addWidget(tileText(m_product.name, QStringLiteral("name"),
        TextStyle {.weight = 500, .size = m_css.nameSize, .color = Qt::white, .maxLines = 2}));
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: rgba(255,255,255,60);"));
    column->addWidget(line);
    column->addWidget(tileText(m_product.note, QStringLiteral("note"), TextStyle {.size = m_css.noteSize, .color = Styles::cream, .maxLines = 3}));
    column->addStretch();
    return texts;
}

QWidget* CartListTile::buttons()
{
    auto* buttons = new QWidget;
    buttons->setFixedSize(int(m_css.buttonsWidth), int(m_css.buttonsHeight));
    auto* column = new QVBoxLayout(buttons);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    const RestaurantMenuItem product = m_product;
    column->addWidget(cartButton(plusIcon, QStringLiteral("plus"), QStringLiteral("cart_add_piece"), Qt::white, m_css.buttonIconSize,
                          [product] { DataProvider::instance().addMemberSaleItem(product); }),
        1);
    column->addWidget(cartButton(minusIcon, QStringLiteral("minus"), QStringLiteral("cart_remove_piece"), Qt::white, m_css.buttonIconSize,
                          [product] { DataProvider::instance().removeMemberSaleItem(product); }),
        1);
    return buttons;
}

QWidget* CartListTile::bottomBar(qint64 pieces)
{
    auto* bar = new QWidget;
    bar->setFixedHeight(int(m_css.bottomBarHeight));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(m_css.unit));
    const RestaurantMenuItem product = m_product;
    row->addWidget(cartButton(m_product.bonusQty < 1 ? deleteIcon : deleteGiftIcon, QStringLiteral("remove"), QStringLiteral("cart_remove_product"), Styles::accentOnDark,
        m_css.amountSize * 1.4, [product] { DataProvider::instance().removeAllMemberSaleItem(product); }));
    if (Utils::orderType == OrderType::restaurant) {
        const QString id = m_product.id;
        auto* toTake = new Button([id] { DataProvider::instance().changeToTake(id); },
            ButtonOptions {.backgroundColor = Qt::transparent, .fontColor = Styles::officeBlueOnDark, .fontSize = m_css.amountSize,
                .key = QStringLiteral("to_take"), .leadingIcon = m_product.toTake ? takeAwayOn : takeAwayOff,
                .leadingIconColor = Styles::officeBlueOnDark, .leadingIconSize = m_css.amountSize * 1.3, .leadingPadding = QMargins(0, 0, 4, 0),
                .titlePadding = QMargins(0, 0, 0, 0), .titleKey = QStringLiteral("to_take")});
        toTake->setChosen(m_product.toTake);
        row->addWidget(toTake);
    }
    row->addStretch();
    row->addWidget(amount(pieces));
    if (QWidget* needed = packages(pieces))
        row->addWidget(needed);
    return bar;
}

QWidget* CartListTile::amount(qint64 pieces)
{
    const Amount shown = amountOf(m_product, pieces);
    auto* amount = new QWidget;
    auto* row = new QHBoxLayout(amount);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    const TextStyle style {.weight = 500, .size = m_css.amountSize, .color = Qt::white};
    if (shown.crossed) {
        TextStyle crossed = style;
        crossed.color = Styles::mutedOnDark;
        crossed.decoration = TextDecoration::lineThrough;
        row->addWidget(tileText(ExtendedDouble::toMoneyWithCurrency(*shown.crossed), QStringLiteral("crossedAmount"), crossed));
    }
    TextStyle payable = style;
    if (shown.crossed)
        payable.color = Styles::accentOnDark;
    row->addWidget(tileText(formatter.format(shown.payable), QStringLiteral("amount"), payable));
    row->addWidget(tileText(Lang::get(QStringLiteral("currency")), QStringLiteral("currency"), style));
    return amount;
}

QWidget* CartListTile::packages(qint64 pieces)
{
    const qint64 count = m_product.packagesFor(pieces);
    if (count <= 0 || !m_product.toTake)
        return nullptr;
    auto* packages = new QWidget;
    auto* row = new QHBoxLayout(packages);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    const TextStyle style {.weight = 500, .size = m_css.amountSize, .color = Qt::white};
    row->addWidget(tileText(QStringLiteral("+"), QStringLiteral("plusPackage"), style));
    auto* stack = new QVBoxLayout;
    stack->setSpacing(0);
    stack->addWidget(tileText(Lang::get(QStringLiteral("package")).toLower(), QStringLiteral("packageLabel"),
        TextStyle {.size = m_css.amountSize * 0.6, .color = Styles::cream}));
    stack->addWidget(tileText(formatter.format(double(count)), QStringLiteral("packageCount"), style));
    row->addLayout(stack);
    const double price = DataProvider::instance().getPackagePrice(m_product.packageId);
    row->addWidget(tileText(QStringLiteral("x") + formatter.format(price) + QStringLiteral("₮"), QStringLiteral("packagePrice"), style));
    return packages;
}

/*
 * Draws one cart line: the picture with the quantity over it, the name and note, plus and minus
 * buttons, and a bottom bar. That bar holds remove, a take-away toggle in restaurant orders, the
 * amount and the package surcharge. Taps only call DataProvider with the tile's product, and
 * setProduct refreshes the tile in place. showState derives everything shown from m_product.qty().
 * The crossed amount and package widgets are created when needed and deleted when not, so both
 * pointers may be null.
 */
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

// Every cart button shares a faint white background and 2-pixel padding.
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
    auto* column = new QVBoxLayout(this);
    const int unit = int(m_css.unit);
    column->setContentsMargins(unit, unit, unit, 0);
    column->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->setSpacing(unit);
    top->addWidget(picture());
    top->addWidget(texts(), 1);
    top->addWidget(buttons());
    column->addLayout(top, 1);
    column->addWidget(bottomBar());
    // showState runs last because it writes into the texts and buttons built above.
    showState();
}

CartListTile::Amount CartListTile::amountOf(const RestaurantMenuItem& product, qint64 pieces)
{
    // Bonus items show the full price crossed out and charge the pieces minus the bonus ones,
    // never below 0: price 2000, 3 pieces and bonusQty 1 give 6000 crossed and 4000 payable, while
    // 1 piece with bonusQty 2 gives 0 payable. Other items have no crossed amount and pay
    // discountedPrice per piece, a missing price counting as 0.
    if (product.bonusQty >= 1) {
        const double price = product.price.value_or(0.0);
        return Amount {price * double(pieces), std::max(0.0, price * double(pieces) - price * double(product.bonusQty))};
    }
    return Amount {std::nullopt, product.discountedPrice.value_or(0.0) * double(pieces)};
}

void CartListTile::setProduct(RestaurantMenuItem product)
{
    // Nothing is redrawn when the product compares equal and its qty matches the pieces shown.
    if (product == m_product && product.qty() == m_pieces)
        return;
    // The picture reloads only when its URL changes.
    const bool newPicture = product.imageUrl != m_product.imageUrl;
    m_product = std::move(product);
    if (newPicture)
        m_picture->setUrl(m_product.imageUrl);
    m_name->setText(m_product.name);
    m_note->setText(m_product.note);
    showState();
}

void CartListTile::showState()
{
    // m_pieces remembers the quantity shown, for setProduct's check.
    m_pieces = m_product.qty();
    m_qty->setText(formatter.format(double(m_pieces)));
    // Bonus items show the gift delete icon.
    m_remove->leadingView()->setIcon(m_product.bonusQty < 1 ? deleteIcon : deleteGiftIcon);
    // m_toTake exists only in restaurant orders.
    if (m_toTake) {
        m_toTake->leadingView()->setIcon(m_product.toTake ? takeAwayOn : takeAwayOff);
        m_toTake->setChosen(m_product.toTake);
    }
    showAmount(m_pieces);
    showPackages(m_pieces);
}

QWidget* CartListTile::picture()
{
    m_picture = new ImageBox;
    m_picture->setObjectName(QStringLiteral("picture"));
    m_picture->setFixedSize(int(m_css.pictureSide), int(m_css.pictureSide));
    m_picture->setCorners(Corners::all(m_css.unit));
    if (!m_product.imageUrl.isEmpty())
        m_picture->setUrl(m_product.imageUrl);
    // The grid lays the quantity text centred over the picture.
    auto* over = new QGridLayout(m_picture);
    over->setContentsMargins(0, 0, 0, 0);
    m_qty = tileText(QString(), QStringLiteral("qty"),
        TextStyle {.weight = 700, .size = m_css.qtySize, .color = Qt::white, .alignment = Qt::AlignCenter, .foreground = QPen(Qt::white, 1.5)});
    over->addWidget(m_qty, 0, 0, Qt::AlignCenter);
    return m_picture;
}

QWidget* CartListTile::texts()
{
    auto* texts = new QWidget;
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(m_css.unit / 2));
    m_name = tileText(m_product.name, QStringLiteral("name"), TextStyle {.weight = 500, .size = m_css.nameSize, .color = Qt::white, .maxLines = 2});
    column->addWidget(m_name);
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: rgba(255,255,255,60);"));
    column->addWidget(line);
    m_note = tileText(m_product.note, QStringLiteral("note"), TextStyle {.size = m_css.noteSize, .color = Styles::cream, .maxLines = 3});
    column->addWidget(m_note);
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
    // Plus and minus pass the tile's current product to DataProvider; the tile itself changes only
    // when setProduct is called.
    column->addWidget(cartButton(plusIcon, QStringLiteral("plus"), QStringLiteral("cart_add_piece"), Qt::white, m_css.buttonIconSize,
                          [this] { DataProvider::instance().addMemberSaleItem(m_product); }),
        1);
    column->addWidget(cartButton(minusIcon, QStringLiteral("minus"), QStringLiteral("cart_remove_piece"), Qt::white, m_css.buttonIconSize,
                          [this] { DataProvider::instance().removeMemberSaleItem(m_product); }),
        1);
    return buttons;
}

QWidget* CartListTile::bottomBar()
{
    auto* bar = new QWidget;
    bar->setFixedHeight(int(m_css.bottomBarHeight));
    m_bar = new QHBoxLayout(bar);
    m_bar->setContentsMargins(0, 0, 0, 0);
    m_bar->setSpacing(int(m_css.unit));
    // Remove drops every piece of the product through DataProvider.
    m_remove = cartButton(deleteIcon, QStringLiteral("remove"), QStringLiteral("cart_remove_product"), Styles::accentOnDark,
        m_css.amountSize * 1.4, [this] { DataProvider::instance().removeAllMemberSaleItem(m_product); });
    m_bar->addWidget(m_remove);
    // The take-away toggle exists only for restaurant orders and changes the product by its id.
    if (Utils::orderType == OrderType::restaurant) {
        m_toTake = new Button([this] { DataProvider::instance().changeToTake(m_product.id); },
            ButtonOptions {.backgroundColor = Qt::transparent, .fontColor = Styles::officeBlueOnDark, .fontSize = m_css.amountSize,
                .key = QStringLiteral("to_take"), .leadingIcon = takeAwayOff, .leadingIconColor = Styles::officeBlueOnDark,
                .leadingIconSize = m_css.amountSize * 1.3, .leadingPadding = QMargins(0, 0, 4, 0), .titlePadding = QMargins(0, 0, 0, 0),
                .titleKey = QStringLiteral("to_take")});
        m_bar->addWidget(m_toTake);
    }
    m_bar->addStretch();
    // The amount stays last in the bar until the packages are appended after it.
    m_bar->addWidget(amount());
    return bar;
}

QWidget* CartListTile::amount()
{
    auto* amount = new QWidget;
    // m_amountRow is kept so that a crossed amount can be inserted before the payable one.
    m_amountRow = new QHBoxLayout(amount);
    m_amountRow->setContentsMargins(0, 0, 0, 0);
    m_amountRow->setSpacing(4);
    const TextStyle style {.weight = 500, .size = m_css.amountSize, .color = Qt::white};
    m_payable = tileText(QString(), QStringLiteral("amount"), style);
    m_amountRow->addWidget(m_payable);
    m_amountRow->addWidget(tileText(Lang::get(QStringLiteral("currency")), QStringLiteral("currency"), style));
    return amount;
}

void CartListTile::showAmount(qint64 pieces)
{
    const Amount shown = amountOf(m_product, pieces);
    // The crossed text is created on the first bonus display and deleted when no crossed amount is
    // due; the exchange also nulls the pointer.
    if (shown.crossed && !m_crossed) {
        m_crossed = tileText(QString(), QStringLiteral("crossedAmount"),
            TextStyle {.weight = 500, .size = m_css.amountSize, .color = Styles::mutedOnDark, .decoration = TextDecoration::lineThrough});
        m_amountRow->insertWidget(0, m_crossed);
        // Readers go by the tree: the crossed amount comes first there too.
        m_crossed->stackUnder(m_payable);
    } else if (!shown.crossed) {
        delete std::exchange(m_crossed, nullptr);
    }
    // The crossed amount carries its own currency, while the payable figure relies on the currency
    // label that follows it.
    if (m_crossed)
        m_crossed->setText(ExtendedDouble::toMoneyWithCurrency(*shown.crossed));
    // A discounted payable amount is drawn in the accent colour.
    m_payable->setColor(shown.crossed ? Styles::accentOnDark : Qt::white);
    m_payable->setText(formatter.format(shown.payable));
}

void CartListTile::showPackages(qint64 pieces)
{
    const qint64 count = m_product.packagesFor(pieces);
    // No packages, or no take-away, removes the package widget and nulls its pointer.
    if (count <= 0 || !m_product.toTake) {
        delete std::exchange(m_packages, nullptr);
        return;
    }
    // The package widget is built once and appended at the end of the bar, after the amount.
    if (!m_packages)
        m_bar->addWidget(packages());
    m_packageCount->setText(formatter.format(double(count)));
    // The unit price comes from DataProvider by packageId and is shown after an x with the ₮ sign,
    // next to the count.
    const double price = DataProvider::instance().getPackagePrice(m_product.packageId);
    m_packagePrice->setText(QStringLiteral("x") + formatter.format(price) + QStringLiteral("₮"));
}

QWidget* CartListTile::packages()
{
    // Sets m_packages, m_packageCount and m_packagePrice, which showPackages then fills in.
    m_packages = new QWidget;
    auto* row = new QHBoxLayout(m_packages);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    const TextStyle style {.weight = 500, .size = m_css.amountSize, .color = Qt::white};
    row->addWidget(tileText(QStringLiteral("+"), QStringLiteral("plusPackage"), style));
    auto* stack = new QVBoxLayout;
    stack->setSpacing(0);
    stack->addWidget(tileText(Lang::get(QStringLiteral("package")).toLower(), QStringLiteral("packageLabel"),
        TextStyle {.size = m_css.amountSize * 0.6, .color = Styles::cream}));
    m_packageCount = tileText(QString(), QStringLiteral("packageCount"), style);
    stack->addWidget(m_packageCount);
    row->addLayout(stack);
    m_packagePrice = tileText(QString(), QStringLiteral("packagePrice"), style);
    row->addWidget(m_packagePrice);
    return m_packages;
}

/*
 * Shows the branch menu as a grid of group chips above a grid of product cards for the selected
 * group, inside a StockFrame that reloads through _refresh. Tapping a chip selects its group.
 * Long-pressing a chip asks whether to turn all of that group's items on or off. Tapping a product
 * card switches that item's visibility. Every change ends in redraw, which builds a new content
 * widget from m_menu and puts it at the top of the page column in place of the old one.
 */
#include "crm/manageMenuItem.h"

#include "backOffice/stockFrame.h"
#include "components/button.h"
#include "components/dialogs.h"
#include "components/firstFrame.h"
#include "components/iconView.h"
#include "components/inkTile.h"
#include "components/mySliverAppBar.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "components/scrim.h"
#include "components/staggeredGridLayout.h"
#include "core/formats.h"
#include "core/readableReply.h"
#include "core/screenSize.h"
#include "crm/pictureCard.h"
#include "widgets/menu/menuItemPriceWidget.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {

// A group chip: one grid column wide and 0.4 of it high.
class GroupChip : public Button
{
public:
    GroupChip(std::function<void()> onTap, ButtonOptions options)
        : Button(std::move(onTap), std::move(options))
    {
        // The grid gives the width; a button's own policy would cap it at its hint.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    // A 150-wide column gives a chip 60 high.
    int heightForWidth(int width) const override { return int(width * 0.4); }
    // Small hints and a zero minimum let narrow columns shrink a chip below its text's width.
    QSize sizeHint() const override { return {60, 24}; }
    QSize minimumSizeHint() const override { return {0, 0}; }
};

QWidget* productCard(const RestaurantMenuItem& item, const RestaurantMenuCss& css, std::function<void()> onTap)
{
    auto* card = new PictureCard(item.imageUrl);
    card->setObjectName(item.id);
    card->setOnTap(std::move(onTap));
    auto* column = new QVBoxLayout(card->content());
    // The same padding on all sides, taken from the menu's css and cut to whole pixels.
    const int margin = int(css.itemPadding);
    column->setContentsMargins(margin, margin, margin, margin);
    auto* top = new QHBoxLayout;
    auto* priceBox = new QWidget;
    priceBox->setObjectName(QStringLiteral("priceBox"));
    priceBox->setStyleSheet(QStringLiteral("#priceBox { background: rgba(255, 255, 255, 190); border-radius: 6px; }"));
    auto* priceRow = new QHBoxLayout(priceBox);
    priceRow->setContentsMargins(6, 3, 6, 3);
    // Prices are shown divided by 1000, so 15000 is formatted from 15. A missing price, discounted
    // price or percent shows as 0.
    priceRow->addWidget(new MenuItemPriceWidget(formatter.format(item.price.value_or(0) / 1000),
        formatter.format(item.discountedPrice.value_or(0) / 1000), item.discountPercent.value_or(0), css.itemPriceSize, Styles::dark));
    top->addWidget(PictureCard::transparent(priceBox), 0, Qt::AlignLeft | Qt::AlignTop);
    top->addStretch();
    // A missing isActive counts as active, so only an item explicitly marked inactive gets the
    // hidden badge.
    if (!item.isActive.value_or(true)) {
        // White on a dark panel, as the price on its light one: readable on any picture.
        auto* hiddenBox = new Scrim(nullptr, 6);
        hiddenBox->setObjectName(QStringLiteral("hiddenBox"));
        auto* hiddenRow = new QHBoxLayout(hiddenBox);
        hiddenRow->setContentsMargins(3, 3, 3, 3);
        auto* hidden = new IconView(Icons::visibilityOff, 24, Qt::white);
        hidden->setObjectName(QStringLiteral("hidden"));
        hidden->setAccessibleName(QStringLiteral("Идэвхгүй"));
        hiddenRow->addWidget(hidden);
        top->addWidget(PictureCard::transparent(hiddenBox), 0, Qt::AlignRight | Qt::AlignTop);
    }
    column->addLayout(top);
    column->addStretch();
    // A word wider than a narrow card makes the name smaller, not broken.
    auto* name = new MyText(item.name, TextStyle {.weight = 500, .size = css.itemNameSize > 0 ? css.itemNameSize : 15, .color = Qt::white, .maxLines = 3, .minSize = 10});
    column->addWidget(PictureCard::transparent(name));
    card->fitLines(name);
    return card;
}

}

ManageMenuItem::ManageMenuItem(QWidget* parent)
    : QWidget(parent)
    , m_frame(new StockFrame([this] { return _refresh(); }))
    , m_page(new QWidget)
{
    setObjectName(QStringLiteral("ManageMenuItem"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    auto* column = new QVBoxLayout(m_page);
    column->setContentsMargins(0, 0, 0, 16);
    // The stretch stays at the bottom; redraw inserts its content at index 0, above it.
    column->addStretch();
    redraw();
    // redraw has already run, so the page already holds content when the frame first shows it.
    m_frame->showPage(new MySliverAppBar(QStringLiteral("Цэсний тохиргоо")), m_page);
    loadAfterFirstFrame(this, [this] { return _refresh(); });
}

QString ManageMenuItem::footerText() const
{
    // Counts every item in the menu, not only the selected group's items.
    return (QStringLiteral("Нийт: ") + QString::number(m_menu.items.size()) + QStringLiteral(" бүтээгдэхүүн")).toUpper();
}

QCoro::Task<void> ManageMenuItem::_refresh()
{
    QPointer<ManageMenuItem> self(this);
    const MyResult reply = co_await RestaurantMenu::request();
    // A reply without records keeps the menu that was already shown.
    if (!self || !reply.hasRecords())
        co_return;
    std::optional<RestaurantMenu> menu = reply.dataToRestaurantMenu();
    if (!menu)
        co_return;
    m_menu = std::move(*menu);
    // After each load the first group is selected. With no groups, nothing is selected.
    if (!m_menu.groups.isEmpty())
        m_menu.setGroupItemSelected(m_menu.groups.first().id);
    redraw();
}

void ManageMenuItem::selectGroup(const QString& id)
{
    m_menu.setGroupItemSelected(id);
    redraw();
}

QCoro::Task<void> ManageMenuItem::switchItem(QString id)
{
    QPointer<ManageMenuItem> self(this);
    const RestaurantMenuItem* item = m_menu.findItem(id);
    if (!item)
        co_return;
    // The target is the opposite of the current state. A missing flag counts as active, so the
    // first tap hides the item.
    const bool active = !item->isActive.value_or(true);
    const std::function<QCoro::Task<MyResult>()> request = [id, active] { return RestaurantMenu::requestItemVisible(id, active); };
    const std::optional<MyResult> reply = co_await showLoadingWithRequest(request);
    if (!self || !reply)
        co_return;
    // The item is looked up again after the await because m_menu may have been replaced in the
    // meantime. Only the local flag changes; nothing is reloaded.
    if (RestaurantMenuItem* shown = m_menu.findItem(id))
        shown->isActive = active;
    redraw();
}

QCoro::Task<void> ManageMenuItem::switchGroup(QString id)
{
    QPointer<ManageMenuItem> self(this);
    QString name;
    // The last group with a matching id supplies the name; if none matches, the name stays empty.
    for (const RestaurantMenuGroup& group : m_menu.groups)
        if (group.id == id)
            name = group.name;
    const std::optional<QString> answer = co_await showYesNoDialog(QString(),
        name.toUpper() + QStringLiteral(" бүлгийн бүх барааг идэвхтэй эсвэл идэвхгүй болгох гэж байна"), QStringLiteral("Идэвхжүүлэх"),
        QStringLiteral("Идэвхгүй болгох"));
    // A dismissed dialog gives no answer and changes nothing.
    if (!self || !answer)
        co_return;
    // "yes" (the activate button) turns the group on; any other answer turns it off.
    const bool active = *answer == QLatin1String("yes");
    const std::function<QCoro::Task<MyResult>()> request = [id, active] {
        // The reply counts as a success only if it parses into a menu. The dereference below
        // relies on that.
        return readableReply(RestaurantMenu::requestItemVisible(id, active), [](const MyResult& r) { return r.dataToRestaurantMenu().has_value(); });
    };
    const std::optional<MyResult> reply = co_await showLoadingWithRequest(request);
    if (!self || !reply)
        co_return;
    // The whole menu is replaced with the one the server sent, then the same group is selected
    // again.
    m_menu = *reply->dataToRestaurantMenu();
    m_menu.setGroupItemSelected(id);
    redraw();
}

void ManageMenuItem::redraw()
{
    // Deleted later because redraw can run from a tap inside the old content.
    if (m_content)
        m_content->deleteLater();
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("menu"));
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(groups());
    column->addWidget(items());
    auto* footer = new MyText(footerText(), TextStyle {.weight = 300, .size = 14, .color = Styles::muted, .alignment = Qt::AlignCenter});
    footer->setObjectName(QStringLiteral("footer"));
    column->addWidget(footer);
    // Goes in at index 0, above the stretch, while the old content waits for its deferred
    // deletion.
    static_cast<QVBoxLayout*>(m_page->layout())->insertWidget(0, m_content);
}

QWidget* ManageMenuItem::groups()
{
    auto* grid = new QWidget;
    grid->setObjectName(QStringLiteral("groups"));
    auto* layout = new StaggeredGridLayout(grid);
    layout->setColumnCount(6);
    layout->setSpacing(4);
    layout->setContentsMargins(10, 0, 10, 0);
    for (const RestaurantMenuGroup& group : m_menu.groups) {
        ButtonOptions o;
        o.title = group.name;
        o.fontSize = 13;
        o.borderRadius = 40;
        o.borderStyle = BorderStyle::solid;
        o.borderWidth = 1;
        o.mainAxisAlignment = MainAxisAlignment::center;
        o.titlePadding = QMargins(4, 2, 4, 2);
        // A selected group gets a pale, translucent accent fill and an accent border.
        o.backgroundColor = group.selected ? QColor(250, 122, 80, 60) : QColor(0xEE, 0xEE, 0xEE);
        o.borderColor = group.selected ? Styles::accent : QColor(0xBD, 0xBD, 0xBD);
        // The accent, darkened to read on its pale fill over the white page.
        o.fontColor = group.selected ? Styles::readableOn(Styles::accent, QColor(0xF4, 0xD6, 0xD0)) : Styles::dark;
        o.key = group.id;
        const QString id = group.id;
        o.longPressName = QStringLiteral("Бүлгийг идэвхжүүлэх эсвэл идэвхгүй болгох");
        // The long press starts the group switch and drops the task; switchGroup deals with its
        // own result.
        o.onLongPress = [this, id] {
            QCoro::Task<void> run = switchGroup(id);
            Q_UNUSED(run);
        };
        layout->addWidget(new GroupChip([this, id] { selectGroup(id); }, o));
    }
    return grid;
}

QWidget* ManageMenuItem::items()
{
    auto* grid = new QWidget;
    grid->setObjectName(QStringLiteral("items"));
    auto* layout = new StaggeredGridLayout(grid);
    layout->setColumnCount(4);
    layout->setSpacing(10);
    // Sizes in the css depend on the screen width read through the navigator.
    const RestaurantMenuCss css = m_menu.css(getScreenWidth(Utils::navigatorKey()));
    for (const RestaurantMenuItem& item : m_menu.selectedGroupItems()) {
        const QString id = item.id;
        // The card captures the id by value, not the item, because m_menu and its items can be
        // replaced before the tap.
        layout->addWidget(productCard(item, css, [this, id] {
            QCoro::Task<void> run = switchItem(id);
            Q_UNUSED(run);
        }));
    }
    return grid;
}

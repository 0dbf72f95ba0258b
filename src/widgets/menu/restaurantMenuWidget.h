#pragma once

#include "models/branch.h"
#include "models/restaurantMenu.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class MenuGroupGridTile;
class MenuItemGridTile;
class MyText;
class PageAppBar;
class QScrollArea;
class QVBoxLayout;
class RefreshFrame;
class ToOrderButton;

// One branch's menu: group tiles fixed at the top (past a third of the page,
// or four rows where those are more, they scroll inside their area), the
// selected group's product tiles and the package rows scrolling under them,
// and the bar to
// the cart sheet (or to the login page) while the cart holds pieces of this
// menu. Closes itself with "refreshData".
class RestaurantMenuWidget : public QWidget
{
    Q_OBJECT
public:
    RestaurantMenuWidget(Branch branch, QString title, QString memberSaleId = QString(), QWidget* parent = nullptr);

    static constexpr int barHeight = 64;

    const QString& memberSaleId() const { return m_memberSaleId; }
    RefreshFrame* refreshFrame() const { return m_frame; }
    // Scrolls the group tiles where they need more room than it has.
    QScrollArea* groupArea() const { return m_groupArea; }
    QWidget* itemArea() const { return m_itemArea; }
    QWidget* bar() const { return m_bar; }
    const QList<MenuGroupGridTile*>& groupTiles() const { return m_groupTiles; }
    // The product tiles built, in menu order: those of the rows in view and
    // of a screen above and below; the others are built as they scroll in.
    const QList<MenuItemGridTile*>& itemTiles() const { return m_itemTiles; }
    QList<MyText*> packageRows() const;

    // The load the pull runs: the branch's menu, then the order id.
    QCoro::Task<void> load();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    void drawGroups();
    void drawItems(const QList<RestaurantMenuItem>& items);
    void drawPackages();
    void drawBar();
    void placeGroups();
    void placeItems();
    void buildTilesInView();
    // The menu indices of the rows from a screen above the view to one below.
    std::pair<qsizetype, qsizetype> tilesNearView() const;
    QRect tileRect(qsizetype index) const;
    void selectGroup(const QString& id);
    void scrollToTop();
    QCoro::Task<void> openCart();
    void closeWithRefresh();

    Branch m_branch;
    QString m_title;
    QString m_memberSaleId;
    RestaurantMenu m_menu;
    PageAppBar* m_appBar;
    QScrollArea* m_groupArea;
    QWidget* m_groupGrid;
    QWidget* m_itemArea;
    QWidget* m_packages;
    QVBoxLayout* m_packageRows;
    RefreshFrame* m_frame;
    QWidget* m_bar;
    QList<MenuGroupGridTile*> m_groupTiles;
    QList<RestaurantMenuItem> m_items;
    RestaurantMenuCss m_itemCss;
    int m_itemColumns = 1;
    // m_itemTiles shows the items from this index on.
    qsizetype m_firstTile = 0;
    QList<MenuItemGridTile*> m_itemTiles;
    QPointer<ToOrderButton> m_orderButton;
    std::optional<bool> m_barSignedIn;
    bool m_shown = false;
    int m_laidWidth = -1;
};

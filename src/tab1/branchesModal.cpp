/*
 * The bottom sheet for choosing a pick-up branch, with one tile for each of DataProvider's pick-up
 * branches. A tap closes the sheet with that branch's id and then opens the home menu for the
 * branch. The sheet's height share comes from the row count, and the sheet can be dragged down to
 * half of that share.
 */
#include "tab1/branchesModal.h"

#include "components/defaultTile.h"
#include "components/modalAppBar.h"
#include "components/navigator.h"
#include "core/screenSize.h"
#include "localizations/lang.h"
#include "providers/dataProvider.h"
#include "tab1/homeWidget.h"

#include <QVBoxLayout>

namespace {

// These two heights must match the actual tile and header heights for branchesSheetShare to fit
// its content.
constexpr int rowHeight = 56;
constexpr int headerHeight = 64 + 24;
constexpr Icon storeIcon = 0xe8d1;

QWidget* branchRow(const Branch& branch, QWidget* sheet)
{
    DefaultTileOptions o;
    o.leadingType = LeadingType::none;
    o.title = branch.name.value_or(QString());
    o.trailingIcon = storeIcon;
    o.corners = Corners::all(0);
    // The branch is captured by copy and the sheet through a QPointer, so the tap still works on
    // data that outlives the row.
    o.onTap = [branch, sheet = QPointer<QWidget>(sheet)] {
        // The row goes with the sheet: keep what the menu needs first.
        const Branch chosen = branch;
        Navigator* navigator = Utils::navigatorKey();
        // The menu opens only if the sheet still exists and its route actually closed.
        if (!navigator || !sheet || !navigator->closeRouteOf(sheet, chosen.id))
            return;
        HomeWidget::openMenu(chosen, Lang::get(QStringLiteral("pickup")));
    };
    auto* tile = new DefaultTile(o);
    tile->setObjectName(QStringLiteral("branch_") + branch.id.value_or(QString()));
    tile->setFixedHeight(rowHeight);
    return tile;
}

}

double branchesSheetShare(int rows, int safeHeight)
{
    // A safe height of zero or less would otherwise divide by zero, so the sheet takes the largest
    // share.
    if (safeHeight <= 0)
        return 0.95;
    // For example, 3 rows at a safe height of 800 give (168 + 88) / 800 = 0.32. With 20 rows the
    // result would be 1.51, so it is capped at 0.95.
    return std::min(double(rowHeight * rows + headerHeight) / safeHeight, 0.95);
}

QCoro::Task<void> branchesModal()
{
    Navigator* navigator = Utils::navigatorKey();
    if (!navigator)
        co_return;
    const QList<Branch> branches = DataProvider::instance().pickupBranches();
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("branchesModal"));
    sheet->setAccessibleName(Lang::get(QStringLiteral("select_branch_pickup")));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(0);
    column->addWidget(modalAppBar(Lang::get(QStringLiteral("select_branch_pickup"))));
    for (const Branch& branch : branches)
        column->addWidget(branchRow(branch, sheet));
    column->addStretch();
    const double share = branchesSheetShare(int(branches.size()), safeAreaHeight());
    co_await navigator->showBottomSheet(
        sheet, Navigator::SheetOptions {.dismissible = true, .background = Styles::dark, .heightShare = share, .minShare = share / 2});
}

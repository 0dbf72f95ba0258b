/*
 * Shows a stock count as one row per line, grouped by type and category, where the user types
 * counted quantities and sees each line's gap. Rows are made only while in view: each group's
 * LazyRows calls back into takeRow, giveRow and rowHeight, and idle rows wait in the hidden m_park
 * for reuse. Typed text lives in m_typed while a row is out of view, and hasTypedCounts compares
 * quantities with m_loaded, so a reload, by-piece switch or pull asks before dropping work.
 * setCount or a balance load calls rebuildLines, which must come before redraw and placeLines
 * because they index the per-line vectors it fills.
 */
#include "invoice/inventoryWidget.h"

#include "backOffice/categoryBlock.h"
#include "backOffice/decimalField.h"
#include "backOffice/inventoryDialog.h"
#include "backOffice/lazyRows.h"
#include "backOffice/stockFrame.h"
#include "backOffice/stockPage.h"
#include "components/button.h"
#include "components/dialogs.h"
#include "components/firstFrame.h"
#include "components/kitAccessibility.h"
#include "components/loadingRecords.h"
#include "components/myIconButton.h"
#include "components/mySliverAppBar.h"
#include "components/myText.h"
#include "components/tabChain.h"
#include "components/toggleSwitch.h"
#include "core/formats.h"
#include "core/readableReply.h"
#include "invoice/countLineRow.h"
#include "localizations/lang.h"
#include "models/branch.h"
#include "models/invoiceBalance.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHash>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>
#include <vector>

namespace {

constexpr Icon countHistoryGlyph = 0xe889;
constexpr Icon countSaveGlyph = 0xe161;
constexpr Icon countClearGlyph = 0xe14c;
// Makes a transparent bar icon that runs onTap and carries name as its accessible name; both the
// search row and the app bar use it.
MyIconButton* countBarIcon(Icon glyph, const QString& key, const QString& name, std::function<void()> onTap)
{
    auto* icon = new MyIconButton(glyph, IconButtonLook {.backgroundColor = Qt::transparent,
        // Deepened to read on the search field's grey as on the bar's white.
        .iconColor = Styles::readableOn(Styles::officeBlue, QColor::fromRgba(0xFFE8E9EE)),
        .key = key, .onTap = std::move(onTap), .padding = QMargins(12, 8, 12, 8)});
    icon->setAccessibleName(name);
    return icon;
}

}

// Member order here follows the header's declaration order; m_bar is made in the body before
// redraw, which writes its title.
InventoryWidget::InventoryWidget(QWidget* parent)
    : QWidget(parent)
    , m_frame(new StockFrame([this] { return pullToRefresh(); }))
    , m_park(new QWidget(this))
    , m_save(countBarIcon(countSaveGlyph, QStringLiteral("saveCount"), Lang::get(QStringLiteral("save")), StockPage::detached([this] { return save(); })))
    , m_categories(CategoryBlock::categoryChoice([this](const QString& category) { chooseCategory(category); }))
    , m_search(new MyTextField(MyTextFieldOptions {.border = {FieldBorder::Kind::none}, .hintText = QStringLiteral("Нэрээр хайх ..."),
          .key = QStringLiteral("search"), .onChanged = [this](const QString& text) { setSearchText(text); }}))
    , m_byPieceText(new MyText(StockPage::byPieceLabel(false), TextStyle {.weight = 500, .size = 14, .color = Styles::muted}))
    , m_switch(new ToggleSwitch(QStringLiteral("byPiece"), false, [this](bool on) {
        // The coroutine is started and its task dropped; the switch does not wait for the reload.
        QCoro::Task<void> run = switchByPiece(on);
        Q_UNUSED(run);
    }))
    , m_byPieceRow(new QWidget)
    , m_newButton(new Button(StockPage::detached([this] { return startNew(); }), ButtonOptions {.backgroundColor = Qt::white,
          .fontColor = Styles::accent, .key = QStringLiteral("newCount"), .title = QStringLiteral("Шинэ")}))
    , m_page(new QWidget)
    , m_sections(new QWidget)
{
    setObjectName(QStringLiteral("InventoryWidget"));
    // m_park is a hidden holder for widgets that are out of view: spare rows, the measuring row
    // and columns of groups that show no lines.
    m_park->hide();
    // Never shown; rebuildLines and rowHeight use it only to measure names, so its quantity
    // callback does nothing.
    m_measure = new CountLineRow([](int, double) {}, this, m_park);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    auto* actions = new QWidget;
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->addWidget(countBarIcon(countHistoryGlyph, QStringLiteral("history"), QStringLiteral("Тооллогын түүх"), StockPage::detached([this] {
        return openHistory();
    })));
    actionRow->addWidget(m_save);
    m_bar = new MySliverAppBar(QStringLiteral("Тооллого"), MySliverAppBarOptions {.trailing = actions});

    auto* column = new QVBoxLayout(m_page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildControls());
    m_sections->setObjectName(QStringLiteral("groups"));
    auto* blocks = new QVBoxLayout(m_sections);
    blocks->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_sections);
    column->addStretch();
    // Runs before any data arrives, so the page first shows an empty count with the categories it
    // has.
    redraw();
    m_frame->showPage(m_bar, m_page);
    // The first load waits for the first frame, so the empty page paints before the request
    // starts.
    loadAfterFirstFrame(this, [this] { return _refresh(); });
}

QWidget* InventoryWidget::buildControls()
{
    m_search->editor()->setAccessibleName(QStringLiteral("Нэрээр хайх"));
    // Empties the field, keeps focus in it and resets the filter directly, so every line the
    // category keeps shows again.
    auto* clear = countBarIcon(countClearGlyph, QStringLiteral("clearSearch"), QString(), [this] {
        m_search->setText(QString());
        m_search->editor()->setFocus();
        setSearchText(QString());
    });
    KitAccessibility::nameByKey(clear, QStringLiteral("clear"));
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(clear);
    auto* left = new QVBoxLayout;
    left->addWidget(m_categories, 0, Qt::AlignLeft);
    left->addLayout(searchRow);

    m_byPieceText->setObjectName(QStringLiteral("byPieceText"));
    m_switch->labelBy(m_byPieceText);
    auto* byPiece = new QHBoxLayout(m_byPieceRow);
    byPiece->setContentsMargins(0, 0, 0, 0);
    byPiece->addWidget(m_byPieceText);
    byPiece->addWidget(m_switch);

    auto* controls = new QWidget;
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(16, 8, 16, 8);
    row->addLayout(left, 1);
    row->addWidget(m_byPieceRow, 0, Qt::AlignTop);
    row->addWidget(m_newButton, 0, Qt::AlignTop);
    return controls;
}

QStringList InventoryWidget::types() const
{
    // A count with no item list gives the same types as an empty one.
    return CategoryGroups::types(m_count.items.value_or(QList<InventoryItem>()));
}

QList<CategoryGroup<InventoryWidget::LineRef>> InventoryWidget::grouped() const
{
    QList<LineRef> shown;
    // Assumes the item list is set, which the constructor's redraw ensures; an empty search text
    // matches every name.
    const QList<InventoryItem>& lines = *m_count.items;
    for (int i = 0; i < lines.size(); ++i)
        if (lines.at(i).name.contains(m_searchText, Qt::CaseInsensitive))
            shown.append(LineRef {lines.at(i).typeName, lines.at(i).categoryName, i});
    return CategoryGroups::grouped(shown, m_category);
}

CountLineRow* InventoryWidget::row(int line) const
{
    // m_groupOf maps a line to its group; a line outside the count, or one whose row is out of
    // view, gives nullptr.
    if (line < 0 || line >= int(m_groupOf.size()))
        return nullptr;
    return static_cast<CountLineRow*>(m_groups.at(m_groupOf.at(line)).rows->rowOf(line));
}

DecimalField* InventoryWidget::countField(int line) const
{
    CountLineRow* shown = row(line);
    return shown ? shown->field() : nullptr;
}

MyText* InventoryWidget::gapText(int line) const
{
    CountLineRow* shown = row(line);
    return shown ? shown->gap() : nullptr;
}

QColor InventoryWidget::gapColor(double gap)
{
    return CountLineRow::gapColor(gap);
}

QCoro::Task<void> InventoryWidget::_refresh()
{
    // Each await may outlive the widget, so self is checked after every resume before members are
    // touched.
    QPointer<InventoryWidget> self(this);
    co_await Branch::loadBranchWhenMissing();
    if (!self)
        co_return;
    // A saved count is reloaded whole by its id; only a new count is built from the current
    // balances.
    if (!m_count.isNew()) {
        const MyResult reply = co_await Inventory::requestItem(m_count.id);
        if (!self || !reply.hasRecords())
            co_return;
        if (std::optional<Inventory> count = reply.dataToInventory())
            setCount(std::move(*count));
        co_return;
    }
    const MyResult reply = co_await InvoiceBalance::request(m_byPiece);
    // isNew is checked again because a count may have been opened from the history or saved while
    // the balances loaded; the reply is then dropped.
    if (!self || !reply.hasRecords() || !m_count.isNew())
        co_return;
    if (std::optional<QList<InvoiceBalance>> rows = reply.dataToInvoiceBalances()) {
        // Only the lines change; the count's other fields stay, so it remains new.
        m_count.items = InvoiceBalance::toInventoryItems(*rows);
        rebuildLines();
        redraw();
    }
}

bool InventoryWidget::hasTypedCounts() const
{
    if (!m_count.items)
        return false;
    const QList<InventoryItem>& lines = *m_count.items;
    // m_loaded holds one entry per line from rebuildLines, so index i matches. Example: loaded 5,
    // now 4 returns true; 5 again counts as untouched.
    for (int i = 0; i < lines.size(); ++i)
        if (lines.at(i).qty != m_loaded.at(i))
            return true;
    return false;
}

QCoro::Task<bool> InventoryWidget::mayDropTypedCounts()
{
    // Nothing to lose means no dialog at all.
    if (!hasTypedCounts())
        co_return true;
    QPointer<InventoryWidget> self(this);
    // A closed widget counts as refusal, so callers never reload a widget that is gone.
    const std::optional<QString> answer = co_await showYesNoDialog(QString(), Lang::get(QStringLiteral("drop_typed_counts")));
    co_return self && StockPage::saidYes(answer);
}

QCoro::Task<void> InventoryWidget::pullToRefresh()
{
    QPointer<InventoryWidget> self(this);
    // Declining keeps the typed counts and skips the reload.
    const bool reload = co_await mayDropTypedCounts();
    if (self && reload)
        co_await _refresh();
}

// The switch shows the wished kind only once the typed counts may go.
QCoro::Task<void> InventoryWidget::switchByPiece(bool byPiece)
{
    QPointer<InventoryWidget> self(this);
    const bool reload = co_await mayDropTypedCounts();
    if (!self || !reload)
        co_return;
    // The kind changes only after consent; redraw shows the switch and its label before the new
    // balances arrive.
    m_byPiece = byPiece;
    redraw();
    co_await _refresh();
}

QCoro::Task<void> InventoryWidget::startNew()
{
    // An empty Inventory is a new count, so _refresh fills it from balances; typed counts are
    // dropped here without asking.
    setCount(Inventory());
    co_await _refresh();
}

QCoro::Task<void> InventoryWidget::save()
{
    QPointer<InventoryWidget> self(this);
    // A copy is sent, so edits made while the request runs do not change what is saved.
    const Inventory shown = m_count;
    const std::function<QCoro::Task<MyResult>()> create = [shown] { return Inventory::requestCreate(shown); };
    const std::optional<Inventory> saved = co_await showLoadingWithRecords<Inventory>(create, &MyResult::dataToInventory);
    if (!self || !saved)
        co_return;
    // Showing the returned count resets m_loaded, so the quantities just saved no longer count as
    // typed.
    setCount(*saved);
    co_await showInfoDialog(QString(), QStringLiteral("Тооллого амжилттай хадгаллаа"));
}

// The chosen count is loaded whole before it is shown; the list gives its
// heading only.
QCoro::Task<void> InventoryWidget::openHistory()
{
    QPointer<InventoryWidget> self(this);
    const std::function<QCoro::Task<MyResult>()> list = [] { return Inventory::requestItems(); };
    const std::optional<QList<Inventory>> counts = co_await showLoadingWithRecords<QList<Inventory>>(list, &MyResult::dataToInventories);
    if (!self || !counts)
        co_return;
    const std::optional<Inventory> chosen = co_await InventoryDialog::pick(*counts);
    if (!self || !chosen)
        co_return;
    const QString id = chosen->id;
    const std::function<QCoro::Task<MyResult>()> item = [id] { return Inventory::requestItem(id); };
    const std::optional<Inventory> whole = co_await showLoadingWithRecords<Inventory>(item, &MyResult::dataToInventory);
    if (self && whole)
        setCount(*whole);
}

void InventoryWidget::chooseCategory(const QString& category)
{
    m_category = category;
    redraw();
}

void InventoryWidget::setSearchText(const QString& text)
{
    m_searchText = text;
    // The search changes only which rows show; the title, buttons and categories stay, so redraw
    // is not needed.
    placeLines();
}

// The field keeps what is typed; the gap follows the quantity it reads.
void InventoryWidget::setQuantity(int line, double qty)
{
    (*m_count.items)[line].qty = qty;
    // m_typed is not touched here; giveRow records the field's text when the row leaves view.
    if (CountLineRow* shown = row(line))
        shown->showGap(m_count.items->at(line));
}

// A field that the user leaves shows its stored quantity again; a note over
// it or another window taking the focus keeps what was typed.
bool InventoryWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Only focus moved by mouse, Tab, Backtab or shortcut counts as leaving; other reasons
        // keep the typed text.
        const bool left = reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::ShortcutFocusReason;
        // The line number comes from the watched object's countLine property; objects without it
        // are ignored.
        const QVariant line = left ? watched->property("countLine") : QVariant();
        if (CountLineRow* shown = line.isValid() ? row(line.toInt()) : nullptr)
            shown->field()->showValue(m_count.items->at(line.toInt()).qty);
    }
    return QWidget::eventFilter(watched, event);
}

void InventoryWidget::setCount(Inventory count)
{
    m_count = std::move(count);
    // The rest of the widget dereferences items freely, so a count without a list gets an empty
    // one.
    if (!m_count.items)
        m_count.items = QList<InventoryItem>();
    rebuildLines();
    redraw();
}

// One column per group, made once for the count; rows come as they show.
void InventoryWidget::rebuildLines()
{
    // Old blocks and columns are deleted before the groups are rebuilt; a QPointer already cleared
    // deletes nothing.
    std::vector<GroupViews> groups = std::exchange(m_groups, {});
    m_groupOf.clear();
    for (const GroupViews& group : groups) {
        delete group.block.data();
        delete group.rows.data();
    }
    // Example: lines A(t1,c1), B(t1,c2), C(t1,c1) give groups 0 {0,2} and 1 {1}, with m_groupOf
    // {0,1,0}.
    const QList<InventoryItem>& lines = m_count.items ? *m_count.items : QList<InventoryItem>();
    m_typed.clear();
    m_loaded.clear();
    m_nameWidths.clear();
    m_groupOf.reserve(lines.size());
    // Keys are type and category together, so one category under two types makes two groups; group
    // indexes follow first appearance.
    QHash<std::pair<QString, QString>, int> groupOf;
    for (int i = 0; i < lines.size(); ++i) {
        const InventoryItem& item = lines.at(i);
        const std::pair<QString, QString> key {item.typeName, item.categoryName};
        auto known = groupOf.constFind(key);
        if (known == groupOf.cend()) {
            known = groupOf.insert(key, int(m_groups.size()));
            m_groups.push_back(GroupViews {item.categoryName, makeGroup(), nullptr, {}, {}});
        }
        m_groups[known.value()].lines.push_back(i);
        m_groupOf.push_back(known.value());
        // Starts each field's text at its loaded quantity, as the field would show it.
        m_typed.push_back(DecimalField::shownValue(item.qty));
        m_loaded.push_back(item.qty);
        // Name widths are measured once per count, so rowHeight can tell one-line names without
        // measuring again.
        m_nameWidths.push_back(m_measure->nameWidth(item.name));
    }
}

LazyRows* InventoryWidget::makeGroup()
{
    LazyRows::Hooks hooks;
    // The hooks tie each group's lazy column to the shared row pool and the per-line vectors of
    // this widget.
    hooks.take = [this](int line) { return takeRow(line); };
    hooks.give = [this](QWidget* row, int line) { giveRow(row, line); };
    hooks.height = [this](int line, int width) { return rowHeight(line, width); };
    hooks.place = [](QWidget* row, int count, int position) { static_cast<CountLineRow*>(row)->setPlace(count, position); };
    // The column waits in m_park until showBlocks puts it into a block.
    return new LazyRows(std::move(hooks), m_park);
}

CountLineRow* InventoryWidget::takeRow(int line)
{
    CountLineRow* shown = nullptr;
    // Spare rows are reused before any new one is made; new rows report edits to setQuantity.
    if (m_spareRows.empty()) {
        shown = new CountLineRow([this](int at, double qty) { setQuantity(at, qty); }, this);
    } else {
        shown = m_spareRows.back();
        m_spareRows.pop_back();
    }
    // Shows m_typed, not the stored quantity, so text typed before the row scrolled away comes
    // back.
    shown->showLine(line, m_count.items->at(line), m_typed.at(line));
    return shown;
}

void InventoryWidget::giveRow(QWidget* row, int line)
{
    auto* given = static_cast<CountLineRow*>(row);
    // Keeps the field's text before the row goes back to the pool for another line.
    m_typed.at(line) = given->field()->text();
    given->setParent(m_park);
    m_spareRows.push_back(given);
}

// Rows whose name holds on one line are as high as each other; only a name
// that wraps is measured.
int InventoryWidget::rowHeight(int line, int width)
{
    // The one-line height and name room depend only on width, so they are worked out once per
    // width.
    if (width != m_measuredWidth) {
        m_measuredWidth = width;
        m_nameRoom = m_measure->nameRoom(width);
        // Any one-line sample gives the height shared by every row whose name fits.
        m_oneLineHeight = m_measure->heightFor(QStringLiteral("Ag"), width);
    }
    // Example: with a name room of 250, a name 180 wide takes the cached height; one 300 wide is
    // measured at this width.
    if (m_nameWidths.at(line) < m_nameRoom)
        return m_oneLineHeight;
    return m_measure->heightFor(m_count.items->at(line).name, width);
}

void InventoryWidget::redraw()
{
    if (!m_count.items)
        m_count.items = QList<InventoryItem>();
    m_bar->titleView()->setText(m_count.isNew() ? QStringLiteral("Тооллого") : QStringLiteral("Тооллого - ") + m_count.code);
    // Counts marked as sold or purchased have no save action.
    m_save->setVisible(!m_count.isSaled && !m_count.isPurchased);
    m_switch->setValue(m_byPiece);
    m_byPieceText->setText(StockPage::byPieceLabel(m_byPiece));
    // The by-piece choice matters only when building a new count from balances, and New only makes
    // sense when a saved count is shown.
    m_byPieceRow->setVisible(m_count.isNew());
    m_newButton->setVisible(!m_count.isNew());
    CategoryBlock::showCategories(m_categories, types(), m_category);
    placeLines();
}

void InventoryWidget::placeLines()
{
    const QList<InventoryItem>& lines = *m_count.items;
    // The all choice keeps every group; any other category keeps only groups with that exact
    // category name.
    const bool anyCategory = m_category == CategoryGroups::all;
    std::vector<std::pair<int, int>> firsts;
    for (int g = 0; g < int(m_groups.size()); ++g) {
        GroupViews& group = m_groups[g];
        std::vector<int> shown;
        if (anyCategory || group.categoryName == m_category)
            for (const int line : group.lines)
                if (lines.at(line).name.contains(m_searchText, Qt::CaseInsensitive))
                    shown.push_back(line);
        // Each group's first shown line decides its place in the column.
        if (!shown.empty())
            firsts.emplace_back(shown.front(), g);
        // A column is refilled only when its shown lines change, so typing that filters nothing
        // new leaves its rows alone.
        if (shown != group.shown) {
            group.shown = std::move(shown);
            group.rows->setItems(group.shown);
        }
    }
    // Pairs sort by line index first. Example: group 0 shows {5,8} and group 1 shows {2}, giving
    // order {1,0}.
    std::sort(firsts.begin(), firsts.end());
    QList<int> order;
    for (const auto& first : firsts)
        order.append(first.second);
    showBlocks(order);
}

// Blocks come and go with their groups; the rows stay in their boxes.
void InventoryWidget::showBlocks(const QList<int>& order)
{
    for (GroupViews& group : m_groups) {
        const int shown = int(group.shown.size());
        // A group with lines gets a block once, made round its column, and later only its count is
        // updated.
        if (shown > 0 && group.block) {
            group.block->setCount(shown);
        } else if (shown > 0) {
            group.block = new CategoryBlock(group.categoryName, group.rows, shown, CountLineRow::columnTitles(), m_sections);
        } else if (group.block) {
            // The column goes back to m_park before its block is deleted, so it is still there
            // when the group shows again.
            group.rows->setParent(m_park);
            delete group.block.data();
        }
    }
    auto* column = static_cast<QVBoxLayout*>(m_sections->layout());
    // When the layout already holds the blocks in this order, nothing is relaid and the tab chain
    // stays.
    bool inOrder = column->count() == order.size();
    for (int i = 0; inOrder && i < order.size(); ++i)
        inOrder = column->itemAt(i)->widget() == m_groups.at(order.at(i)).block;
    if (inOrder)
        return;
    // Only the layout items are deleted; the block widgets stay and are added back below.
    while (QLayoutItem* item = column->takeAt(0))
        delete item;
    for (const int group : order) {
        CategoryBlock* block = m_groups.at(group).block;
        column->addWidget(block);
        // Readers and Tab take the blocks in the order of the column.
        block->raise();
        block->show();
    }
    // The tab chain is rebuilt to follow the new order of blocks.
    TabChain::follow(m_sections);
}

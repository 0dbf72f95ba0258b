/*
 * Lets a user browse a branch's request orders and work through them on one widget, where m_page
 * selects the order list, a new order, the material picker, an order's detail, or the give or
 * receive form. Each redraw rebuilds the shown page from m_orders, m_materials and m_selected.
 * Fields that must keep their text and focus (date range, search, note, quantity, give and receive
 * fields) are parked in a hidden widget between rebuilds. _refresh reloads orders for the chosen
 * dates and branch, then the branch list. saveNew and saveInvoice post through the loading dialog,
 * go back to the list and reload. Coroutines check a QPointer to this widget after an await before
 * touching members.
 */
#include "requestOrder/requestOrderWidget.h"

#include "backOffice/dateRangeFilter.h"
#include "backOffice/decimalField.h"
#include "backOffice/fieldRow.h"
#include "backOffice/materialPicker.h"
#include "backOffice/stockFrame.h"
#include "backOffice/stockPage.h"
#include "components/button.h"
#include "components/dialogs.h"
#include "components/firstFrame.h"
#include "components/kitAccessibility.h"
#include "components/myIconButton.h"
#include "components/mySliverAppBar.h"
#include "components/myText.h"
#include "components/myTextField.h"
#include "components/settingsRightSideListTile.h"
#include "components/toggleSwitch.h"
#include "core/cornerRadii.h"
#include "core/formats.h"
#include "localizations/lang.h"
#include "models/invoice.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr Icon saveGlyph = 0xe161;
constexpr Icon giveGlyph = 0xe163;
constexpr Icon receiveGlyph = 0xe884;
constexpr Icon removeGlyph = 0xe15d;
constexpr Icon clearGlyph = 0xe14c;
constexpr Icon pickGlyph = 0xe145;

const QString numericOnly = QStringLiteral("Зөвхөн тоон утга оруулна уу!");

// An absent value is not zero here, so a give or receive field without data stays disabled and its
// item is never sent by saveInvoice.
bool isZero(const std::optional<double>& value)
{
    return value && *value == 0.0;
}

// Absent values count as zero in sums and comparisons.
double valueOf(const std::optional<double>& value)
{
    return value.value_or(0.0);
}

QString statusName(RequestOrderStatus status)
{
    // Indexed by the enum's integer value, so the list order must match RequestOrderStatus from
    // none upward.
    static const char* const names[] = {"none", "requested", "sent", "ordered", "received", "returned", "cancelled"};
    return QString::fromLatin1(names[int(status)]);
}

QString statusText(RequestOrderStatus status)
{
    return (QStringLiteral("ТӨЛӨВ: ") + statusName(status)).toUpper();
}

// Gives each text an equal share of the width; the first is aligned to the leading edge and the
// rest to the trailing edge.
QWidget* spreadLine(const QString& name, const QStringList& texts)
{
    auto* line = new QWidget;
    line->setObjectName(name);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < texts.size(); ++i) {
        TextStyle look = StockPage::hintLook;
        look.alignment = i == 0 ? Qt::AlignLeading : Qt::AlignTrailing;
        row->addWidget(new MyText(texts.at(i), look), 1);
    }
    return line;
}

}

// The frame's and the date range's callbacks reload the list, the date range is given the branch
// box, and the picker reads m_materials and returns to the new-order page.
RequestOrderWidget::RequestOrderWidget(QWidget* parent)
    : QWidget(parent)
    , m_frame(new StockFrame([this] { return _refresh(); }))
    , m_park(new QWidget(this))
    , m_branchBox(new QComboBox)
    , m_range(new DateRangeFilter([this] { return _refresh(); }, m_branchBox))
    , m_picker(new MaterialPicker(m_materials, [this] { setPage(newOrder); }))
    , m_search(new MyTextField(MyTextFieldOptions {.border = {FieldBorder::Kind::none}, .hintText = QStringLiteral("Нэрээр хайх ..."),
          .key = QStringLiteral("search"), .onChanged = [this](const QString& text) {
              // Typing filters the picker and rebuilds the page; the search field is parked during
              // the rebuild, so it keeps its text.
              m_picker->setSearchText(text);
              redraw();
          }}))
    , m_note(new MyTextField(MyTextFieldOptions {.key = QStringLiteral("note"), .labelText = QStringLiteral("Тэмдэглэл")}))
{
    setObjectName(QStringLiteral("RequestOrderWidget"));
    // The park stays hidden, so the widgets it holds between rebuilds stay alive without being
    // shown.
    m_park->hide();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);
    m_branchBox->setObjectName(QStringLiteral("branchFilter"));
    m_branchBox->setAccessibleName(QStringLiteral("Салбар"));
    m_branchBox->setFrame(false);
    // The row shares the page's width; a long branch name is cut, not the row.
    m_branchBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_branchBox->setMinimumContentsLength(6);
    // activated fires only on a user's choice, not on the setCurrentIndex call in showBranches.
    connect(m_branchBox, &QComboBox::activated, this, &RequestOrderWidget::chooseBranch);
    m_search->editor()->setAccessibleName(QStringLiteral("Нэрээр хайх"));
    m_note->editor()->setAccessibleName(QStringLiteral("Тэмдэглэл"));
    for (QWidget* kept : {static_cast<QWidget*>(m_range), static_cast<QWidget*>(m_search), static_cast<QWidget*>(m_note)})
        StockPage::park(m_park, kept);
    // The picker also lives in the park and is placed on a page only when redraw passes it, which
    // happens on the items page.
    m_picker->setParent(m_park);
    redraw();
    loadAfterFirstFrame(this, [this] { return _refresh(); });
}

// Orders are replaced only when the reply has records, so an empty reply leaves the earlier list;
// branches load only after the orders.
QCoro::Task<void> RequestOrderWidget::_refresh()
{
    QPointer<RequestOrderWidget> self(this);
    // No chosen branch, or the entry with no id, sends an empty filter id.
    const QString filterId = m_filterBranch ? m_filterBranch->id.value_or(QString()) : QString();
    const MyResult reply = co_await RequestOrder::requestItems(m_range->startText(), m_range->endText(), filterId);
    if (!self)
        co_return;
    if (reply.hasRecords()) {
        if (std::optional<QList<RequestOrder>> loaded = reply.dataToRequestOrders()) {
            m_orders = std::move(*loaded);
            redraw();
        }
    }
    const MyResult branches = co_await Branch::requestVisibledBranches();
    if (!self)
        co_return;
    // A failed branch request keeps the earlier branch list.
    if (!branches.status)
        co_return;
    if (std::optional<QList<Branch>> loaded = branches.dataToBranches()) {
        // Added last with no id, so choosing it clears the branch filter through filterId.
        loaded->append(Branch {.id = QString(), .code = QStringLiteral("0"), .name = QStringLiteral("Бүх салбараар")});
        m_branches = std::move(*loaded);
        redraw();
    }
}

void RequestOrderWidget::chooseBranch(int index)
{
    // Ignores -1 and indexes that no longer fit the branch list.
    if (index < 0 || index >= m_branches.size())
        return;
    m_filterBranch = m_branches.at(index);
    redraw();
    // The reload with the new filter is started and not awaited.
    QCoro::Task<void> load = _refresh();
    Q_UNUSED(load);
}

void RequestOrderWidget::setPage(int page)
{
    m_page = page;
    redraw();
}

void RequestOrderWidget::openNew()
{
    // Starts from an empty material list; resetMaterialFields deletes the quantity fields of an
    // earlier order.
    m_materials.clear();
    resetMaterialFields();
    setPage(newOrder);
}

void RequestOrderWidget::openOrder(int index)
{
    // Works on a copy of the order: one empty receive slot per item, and the give fields are
    // cleared so buildOut makes them for this order.
    m_selected = m_orders.at(index);
    m_receiveFields.assign(m_selected.items.size(), ReceiveFields {});
    m_giveFields.clear();
    setPage(detail);
}

void RequestOrderWidget::resetMaterialFields()
{
    // A QPointer reads null for a field already deleted, and deleting null does nothing; one null
    // slot per material is then left for quantityField to fill.
    for (const QPointer<MyTextField>& field : m_quantityFields)
        delete field.data();
    m_quantityFields.assign(m_materials.size(), nullptr);
}

// Rebuilds the page shown; the fields that live longer than a page are
// parked meanwhile and keep their text, and the focus comes back to them.
void RequestOrderWidget::redraw()
{
    // While set, eventFilter ignores the focus changes caused by moving fields during the rebuild.
    m_redrawing = true;
    // Only buildIn sets a new footer, and typePrice and typeReceived check it before writing to
    // it.
    m_receiveFooter = nullptr;
    StockPage::rebuildPage(this, m_frame, m_shown, StockPage::PageRebuild {.parkKept = [this] { parkKept(); },
        .picker = m_page == items ? m_picker : nullptr, .bar = [this] { return appBar(); }, .content = [this] { return buildPage(); }});
    m_redrawing = false;
}

// Takes every long-lived field back into the park before the old page is replaced, so the fields
// outlive it and keep their text.
void RequestOrderWidget::parkKept()
{
    for (QWidget* kept : {static_cast<QWidget*>(m_range), static_cast<QWidget*>(m_search), static_cast<QWidget*>(m_note)})
        StockPage::park(m_park, kept);
    for (const QPointer<MyTextField>& field : m_quantityFields)
        StockPage::park(m_park, field);
    for (const QPointer<MyTextField>& field : m_giveFields)
        StockPage::park(m_park, field);
    for (const ReceiveFields& fields : m_receiveFields) {
        StockPage::park(m_park, fields.price);
        StockPage::park(m_park, fields.qty);
    }
}

QWidget* RequestOrderWidget::buildPage()
{
    switch (m_page) {
    case newOrder:
        return buildNew();
    case detail:
        return buildDetail();
    case give:
        return buildOut();
    case receive:
        return buildIn();
    default:
        return buildOrders();
    }
}

QWidget* RequestOrderWidget::appBar()
{
    const auto back = [this](int page) {
        return MySliverAppBarOptions {.onBackButtonTap = [this, page] { setPage(page); }, .showBackButton = true};
    };
    switch (m_page) {
    case newOrder: {
        // isActive comes from isNewComplete, and m_saveIcon is kept so typeQuantity can update it
        // without a rebuild.
        auto* save = new MyIconButton(saveGlyph, IconButtonLook {.backgroundColor = Qt::transparent, .iconColor = Styles::accent,
            .isActive = isNewComplete(), .key = QStringLiteral("saveOrder"), .onTap = [this] {
                QCoro::Task<void> run = saveNew();
                Q_UNUSED(run);
            }, .padding = QMargins(12, 8, 12, 8)});
        save->setAccessibleName(Lang::get(QStringLiteral("save")));
        m_saveIcon = save;
        // Back goes through leaveNew, which asks before dropping typed quantities.
        return new MySliverAppBar(QStringLiteral("Шинэ захиалга"), MySliverAppBarOptions {.onBackButtonTap = [this] {
            QCoro::Task<void> run = leaveNew();
            Q_UNUSED(run);
        }, .showBackButton = true, .trailing = save});
    }
    case detail: {
        auto* icons = new QWidget;
        auto* row = new QHBoxLayout(icons);
        row->setContentsMargins(0, 0, 0, 0);
        const auto icon = [row](Icon glyph, const QString& key, const QString& name, std::function<void()> onTap) {
            auto* button = new MyIconButton(glyph, IconButtonLook {.backgroundColor = Qt::transparent, .iconColor = Styles::accent,
                .key = key, .onTap = std::move(onTap), .padding = QMargins(12, 8, 12, 8)});
            button->setAccessibleName(name);
            row->addWidget(button);
        };
        // The give and receive icons appear only as the selected order allows; back returns to the
        // list.
        if (m_selected.isCanGive())
            icon(giveGlyph, QStringLiteral("giveIcon"), QStringLiteral("Олголт"), [this] {
                QCoro::Task<void> run = askGive();
                Q_UNUSED(run);
            });
        if (m_selected.isCanRecieve())
            icon(receiveGlyph, QStringLiteral("receiveIcon"), QStringLiteral("Орлого"), [this] {
                QCoro::Task<void> run = askReceive();
                Q_UNUSED(run);
            });
        MySliverAppBarOptions options = back(orders);
        options.trailing = icons;
        return new MySliverAppBar(m_selected.code, options);
    }
    case give:
        return new MySliverAppBar(QStringLiteral("Олголт"), back(detail));
    case receive:
        return new MySliverAppBar(QStringLiteral("Орлого"), back(detail));
    default:
        return new MySliverAppBar(QStringLiteral("Захиалга"));
    }
}

QWidget* RequestOrderWidget::buildOrders()
{
    QVBoxLayout* column = nullptr;
    QWidget* page = StockPage::pageColumn(QStringLiteral("ordersPage"), column);
    column->addWidget(new SettingsRightSideListTile(QStringLiteral("Шинэ захиалга хийх"), QString(), QString(),
        [this] { openNew(); }, false, Corners::all(8), false, true));
    column->addWidget(new MyText(QStringLiteral("Захиалгын түүх харахдаа эхлэх, дуусах огноо сонгож харна уу").toUpper(), StockPage::hintLook));
    // Updates the branch box first, since the date range it was given is added next.
    showBranches();
    column->addWidget(m_range);
    const int count = int(m_orders.size());
    column->addWidget(StockPage::rowGroup(QStringLiteral("orders"), count, [this, count](int i) -> QWidget* {
        const RequestOrder& order = m_orders.at(i);
        // Example: code R12 with 3 items is titled "R12 Нийт: 3", with the date and the status
        // name beside it.
        return new SettingsRightSideListTile(order.code + QStringLiteral(" Нийт: ") + QString::number(order.items.size()),
            datetimeFormatteryyyyMdHms.format(order.date), statusName(order.status), [this, i] { openOrder(i); },
            order.isShowAlert(), Utils::settingListTileCorners(count, i), i < count - 1, true);
    }));
    column->addWidget(StockPage::ordersFooter(count));
    column->addStretch();
    return page;
}

// The entries change only when they differ: a combo box's entries that
// assistive technology has read are not emptied safely.
void RequestOrderWidget::showBranches()
{
    QStringList names;
    int shown = -1;
    for (int i = 0; i < m_branches.size(); ++i) {
        names.append(m_branches.at(i).name.value_or(QString()));
        // The first branch whose name equals the chosen one is shown; with no choice shown stays
        // -1 and the box shows no current item.
        if (shown < 0 && m_filterBranch && m_filterBranch->name == m_branches.at(i).name)
            shown = i;
    }
    // No signals go out while entries and the index change.
    const QSignalBlocker quiet(m_branchBox);
    QStringList entries;
    for (int i = 0; i < m_branchBox->count(); ++i)
        entries.append(m_branchBox->itemText(i));
    if (entries != names) {
        m_branchBox->clear();
        m_branchBox->addItems(names);
    }
    m_branchBox->setCurrentIndex(shown);
}

QList<BranchMaterialItem> RequestOrderWidget::_materialItems() const
{
    return m_picker->materialItems();
}

bool RequestOrderWidget::isNewComplete() const
{
    // True when no listed material has a quantity of exactly zero, and also when nothing is
    // listed.
    const QList<int> listed = m_picker->listedIndexes();
    return std::none_of(listed.cbegin(), listed.cend(), [this](int index) { return m_materials.at(index).qty == 0.0; });
}

QWidget* RequestOrderWidget::buildNew()
{
    QVBoxLayout* column = nullptr;
    QWidget* page = StockPage::pageColumn(QStringLiteral("newPage"), column);
    auto* card = new QWidget;
    auto* cardRow = new QHBoxLayout(card);
    cardRow->setContentsMargins(0, 0, 0, 0);
    // The search row and the auto-quantity toggle appear only once some material is selected.
    const bool anySelected = std::any_of(m_materials.cbegin(), m_materials.cend(), [](const BranchMaterialItem& m) { return m.selected; });
    if (anySelected) {
        // Rewritten only on a difference, so the cursor in the parked field is not moved
        // needlessly.
        if (m_search->text() != m_picker->searchText())
            m_search->setText(m_picker->searchText());
        auto* left = new QVBoxLayout;
        auto* searchRow = new QHBoxLayout;
        searchRow->addWidget(m_search, 1);
        auto* clear = new MyIconButton(clearGlyph, IconButtonLook {.backgroundColor = Qt::transparent, .iconColor = Styles::accent,
            .key = QStringLiteral("clearSearch"), .onTap = [this] {
                m_search->setText(QString());
                m_picker->setSearchText(QString());
                m_search->editor()->setFocus();
                redraw();
            }, .padding = QMargins(8, 8, 8, 8)});
        KitAccessibility::nameByKey(clear, QStringLiteral("clear"));
        searchRow->addWidget(clear);
        left->addLayout(searchRow);
        auto* autoRow = new QHBoxLayout;
        autoRow->addWidget(new MyText(QStringLiteral("Автоматаар тоо оноох"), TextStyle {.size = 14, .color = Styles::muted}), 1);
        auto* toggle = new ToggleSwitch(QStringLiteral("autoQuantity"), m_autoQty, [this](bool on) {
            QCoro::Task<void> run = switchAutoQuantity(on);
            Q_UNUSED(run);
        });
        toggle->setAccessibleName(QStringLiteral("Автоматаар тоо оноох"));
        toggle->setOnColor(Styles::accent);
        autoRow->addWidget(toggle);
        left->addLayout(autoRow);
        cardRow->addLayout(left, 1);
    }
    cardRow->addWidget(new Button([this] {
        QCoro::Task<void> run = pickMaterials();
        Q_UNUSED(run);
    }, ButtonOptions {.backgroundColor = Qt::white, .fontColor = Qt::black, .key = QStringLiteral("pickMaterials"),
           .title = QStringLiteral("Бүтээгдэхүүн сонгох"), .trailingIcon = pickGlyph}));
    column->addWidget(StockPage::whiteCard(card));
    column->addWidget(new MyText(QStringLiteral("Захиалах бүтээгдэхүүний тоо ширхэгийг оруулж хадгална").toUpper(), StockPage::hintLook));
    const QList<int> listed = m_picker->listedIndexes();
    const int count = int(listed.size());
    // Row i shows the material at listed[i], so every index passed on refers to m_materials.
    column->addWidget(StockPage::rowGroup(QStringLiteral("materialRows"), count, [this, &listed, count](int i) {
        return materialRow(listed.at(i), count, i);
    }));
    // The note field appears only when some material is listed.
    if (count)
        column->addWidget(m_note);
    column->addStretch();
    return page;
}

// Creates the material's field only the first time, when it also takes the order suggestion if
// auto quantity is on; every call rewrites the text from qty and moves the cursor to the end.
MyTextField* RequestOrderWidget::quantityField(int index)
{
    BranchMaterialItem& item = m_materials[index];
    QPointer<MyTextField>& field = m_quantityFields.at(index);
    if (!field) {
        field = new MyTextField(MyTextFieldOptions {.border = {FieldBorder::Kind::none}, .fontColor = Styles::dark,
            .hintText = QStringLiteral("0"), .key = QStringLiteral("quantity"), .keyboardType = KeyboardType::number,
            .onChanged = [this, index](const QString& text) { typeQuantity(index, text); },
            .onEditingComplete = [this, index] { m_quantityFields.at(index)->editor()->clearFocus(); },
            .textAlign = Qt::AlignCenter});
        field->setMaximumWidth(100);
        field->editor()->setAccessibleName(item.name);
        if (m_autoQty)
            item.qty = item.orderSuggestion();
    }
    field->setText(DecimalField::shownValue(item.qty));
    field->editor()->setCursorPosition(field->text().size());
    return field;
}

QWidget* RequestOrderWidget::materialRow(int index, int count, int position)
{
    const BranchMaterialItem& item = m_materials.at(index);
    auto* row = new FieldRow(count, position);
    auto* name = new QHBoxLayout;
    auto* remove = new MyIconButton(removeGlyph, IconButtonLook {.backgroundColor = Qt::transparent, .iconColor = Styles::accent,
        .key = QStringLiteral("removeMaterial"), .onTap = [this, index] {
            QCoro::Task<void> run = removeMaterial(index);
            Q_UNUSED(run);
        }, .padding = QMargins(4, 4, 8, 4)});
    KitAccessibility::nameByKey(remove, QStringLiteral("delete"));
    name->addWidget(remove);
    name->addWidget(new MyText(item.name, TextStyle {.size = 16, .color = Qt::black}), 1);
    row->leftColumn()->addLayout(name);
    row->rightSide()->addWidget(StockPage::namedText(QStringLiteral("balance"), item.balanceHigherUnitString(),
        TextStyle {.size = 20, .color = Styles::muted}));
    row->rightSide()->addWidget(quantityField(index));
    return row;
}

// The field keeps its text as typed; only the save icon follows the quantity.
void RequestOrderWidget::typeQuantity(int index, const QString& text)
{
    // Empty text or a lone minus counts as 0 while typing; text that fails to parse shows the
    // numeric-only message and leaves qty as it was.
    const std::optional<double> qty = text.isEmpty() || text == u'-' ? std::optional(0.0) : Utils::parseDecimal(text);
    if (!qty) {
        QCoro::Task<std::optional<QString>> shown = showInfoDialog(QString(), numericOnly);
        Q_UNUSED(shown);
        return;
    }
    m_materials[index].qty = *qty;
    // Only the save icon's state changes, not the page, so the field being typed in keeps its
    // focus.
    if (m_saveIcon)
        m_saveIcon->setActive(isNewComplete());
}

QCoro::Task<void> RequestOrderWidget::pickMaterials()
{
    QPointer<RequestOrderWidget> self(this);
    // Search is cleared in both the field and the picker before the materials reload.
    m_search->editor()->clearFocus();
    m_search->setText(QString());
    m_picker->setSearchText(QString());
    const std::function<QCoro::Task<MyResult>()> request = []() -> QCoro::Task<MyResult> {
        MyResult reply = co_await BranchMaterialItem::requestItems(true);
        // A successful reply whose data cannot be read as materials becomes an error, so it yields
        // no reply below.
        if (reply.status && !reply.dataBranchMaterialItems())
            co_return MyResult::error(QStringLiteral("The reply holds data that cannot be read"));
        co_return reply;
    };
    const std::optional<MyResult> reply = co_await showLoadingWithRequest(request);
    if (!self || !reply)
        co_return;
    // The earlier listed items go to carryOver together with the fresh list before the fresh list
    // replaces m_materials.
    const QList<BranchMaterialItem> before = _materialItems();
    QList<BranchMaterialItem> fresh = reply->dataBranchMaterialItems().value_or(QList<BranchMaterialItem>());
    MaterialPicker::carryOver(fresh, before);
    m_materials = std::move(fresh);
    // The index layout changed, so the old quantity fields are dropped.
    resetMaterialFields();
    setPage(items);
}

QCoro::Task<void> RequestOrderWidget::switchAutoQuantity(bool on)
{
    QPointer<RequestOrderWidget> self(this);
    const std::optional<QString> answer = co_await showYesNoDialog(QString(), on
        ? QStringLiteral("Материалын тохиргооноос автомат бодолт хийж тоо, хэмжээ оноохдоо итгэлтэй байна уу?")
        : QStringLiteral("Автоматаар оноосон тоо, хэмжээг буцаахдаа итгэлтэй байна уу?"));
    if (!self || !StockPage::saidYes(answer))
        co_return;
    // Only listed materials change: on gives each its order suggestion, off sets it to 0.
    for (int index : m_picker->listedIndexes())
        m_materials[index].qty = on ? m_materials.at(index).orderSuggestion() : 0;
    m_autoQty = on;
    redraw();
}

QCoro::Task<void> RequestOrderWidget::removeMaterial(int index)
{
    QPointer<RequestOrderWidget> self(this);
    const std::optional<QString> answer =
        co_await showYesNoDialog(QString(), m_materials.at(index).name + QStringLiteral("-г захиалгаас хасах уу?"));
    // index is checked again because the material list can be replaced while the dialog is open.
    if (!self || !StockPage::saidYes(answer) || index >= m_materials.size())
        co_return;
    m_materials[index].selected = false;
    // A zero quantity keeps the material out of saveNew, which sends only positive quantities.
    m_materials[index].qty = 0;
    redraw();
}

QCoro::Task<void> RequestOrderWidget::leaveNew()
{
    QPointer<RequestOrderWidget> self(this);
    const QList<BranchMaterialItem> listed = _materialItems();
    // Asks only when some listed material has a positive quantity; otherwise it leaves at once.
    if (std::any_of(listed.cbegin(), listed.cend(), [](const BranchMaterialItem& m) { return m.qty > 0; })) {
        const std::optional<QString> answer = co_await showYesNoDialog(QString(),
            QStringLiteral("Захиалгыг хадгалахгүйгээр буцах үйлдэл хийхдээ итгэлтэй байна уу?\u00A0"));
        if (!self || !StockPage::saidYes(answer))
            co_return;
    }
    setPage(orders);
}

QCoro::Task<void> RequestOrderWidget::saveNew()
{
    QPointer<RequestOrderWidget> self(this);
    QList<BranchMaterialItem> sent;
    for (const BranchMaterialItem& item : _materialItems())
        if (item.qty > 0)
            sent.append(item);
    const QString note = m_note->text();
    // The lambda holds copies of the items and the note, so later edits do not change what is
    // sent.
    const std::function<QCoro::Task<MyResult>()> request = [sent, note] { return RequestOrder::requestCreate(sent, note); };
    const std::optional<MyResult> reply = co_await showLoadingWithRequest(request);
    if (!self || !reply)
        co_return;
    setPage(orders);
    // The list is reloaded before the success message, so it already holds the new order.
    co_await _refresh();
    if (!self)
        co_return;
    QCoro::Task<std::optional<QString>> shown = showInfoDialog(QString(), QStringLiteral("Захиалга амжилттай хийгдлээ"));
    Q_UNUSED(shown);
}

QString RequestOrderWidget::hintText(int index) const
{
    const RequestOrderItem& item = m_selected.items.at(index);
    // Example: price 1500 and received 2 with totalPrice 3000 read "1500 x 2 = 3000"; a missing or
    // zero price or quantity reads "0".
    if (!(valueOf(item.price) > 0 && valueOf(item.recievedQty) > 0))
        return QStringLiteral("0");
    return JsonText::numberText(*item.price) + QStringLiteral(" x ") + JsonText::numberText(*item.recievedQty) + QStringLiteral(" = ")
        + JsonText::numberText(valueOf(item.totalPrice));
}

// Sums price times the received quantity for the detail footer; absent values count as 0.
double RequestOrderWidget::totalPrice() const
{
    double total = 0;
    for (const RequestOrderItem& item : m_selected.items)
        total += valueOf(item.price) * valueOf(item.recievedQty);
    return total;
}

// Sums price times the typed quantity for the receive footer. Example: 100 x 3 and 50 x 0 give
// 300.
double RequestOrderWidget::totalSum() const
{
    double total = 0;
    for (const RequestOrderItem& item : m_selected.items)
        total += valueOf(item.price) * item.typedQty;
    return total;
}

QWidget* RequestOrderWidget::buildDetail()
{
    QVBoxLayout* column = nullptr;
    QWidget* page = StockPage::pageColumn(QStringLiteral("detailPage"), column);
    column->addWidget(spreadLine(QStringLiteral("heading"), {m_selected.branchName + u' ' + datetimeFormatteryyyyMdHms.format(m_selected.date), m_selected.note}));
    const int count = int(m_selected.items.size());
    column->addWidget(StockPage::rowGroup(QStringLiteral("detailRows"), count, [this, count](int i) -> QWidget* {
        const RequestOrderItem& item = m_selected.items.at(i);
        return new SettingsRightSideListTile(item.name(), item.orderSubTitle(), hintText(i), {}, false,
            Utils::settingListTileCorners(count, i), i < count - 1, false);
    }));
    column->addWidget(spreadLine(QStringLiteral("detailFooter"),
        {statusText(m_selected.status), (QStringLiteral("Нийт дүн: ") + JsonText::numberText(totalPrice())).toUpper()}));
    column->addStretch();
    return page;
}

QCoro::Task<void> RequestOrderWidget::askGive()
{
    QPointer<RequestOrderWidget> self(this);
    const std::optional<QString> answer = co_await showYesNoDialog(QString(), QStringLiteral("Олголт хийх үү?"));
    if (!self || !StockPage::saidYes(answer))
        co_return;
    // After a yes, old give fields are deleted and every typed quantity reset, so the give page
    // starts empty.
    for (const QPointer<MyTextField>& field : m_giveFields)
        delete field.data();
    m_giveFields.clear();
    for (RequestOrderItem& item : m_selected.items)
        item.typedQty = 0;
    setPage(give);
}

QCoro::Task<void> RequestOrderWidget::askReceive()
{
    QPointer<RequestOrderWidget> self(this);
    const std::optional<QString> answer = co_await showYesNoDialog(QString(), QStringLiteral("Захиалгын ОРЛОГО бүртгэх үү?"));
    if (!self || !StockPage::saidYes(answer))
        co_return;
    setPage(receive);
}

static QWidget* saveButton(std::function<void()> onTap)
{
    return new Button(std::move(onTap), ButtonOptions {.backgroundColor = Styles::accent, .fontColor = Qt::white,
        .key = QStringLiteral("save"), .mainAxisAlignment = MainAxisAlignment::center, .mainAxisSize = MainAxisSize::max,
        .titleKey = QStringLiteral("save")});
}

QWidget* RequestOrderWidget::buildOut()
{
    QVBoxLayout* column = nullptr;
    QWidget* page = StockPage::pageColumn(QStringLiteral("givePage"), column);
    column->addWidget(spreadLine(QStringLiteral("heading"), {datetimeFormatteryyyyMdHms.format(m_selected.date), m_selected.branchName, statusText(m_selected.status)}));
    const int count = int(m_selected.items.size());
    // Slots are remade only when the item count differs; otherwise the fields and their text are
    // reused.
    if (m_giveFields.size() != size_t(count))
        m_giveFields.assign(count, nullptr);
    column->addWidget(StockPage::rowGroup(QStringLiteral("giveRows"), count, [this, count](int i) { return giveRow(i, count); }));
    column->addWidget(saveButton([this] {
        QCoro::Task<void> run = saveInvoice(false);
        Q_UNUSED(run);
    }));
    column->addStretch();
    return page;
}

QWidget* RequestOrderWidget::giveRow(int index, int count)
{
    const RequestOrderItem& item = m_selected.items.at(index);
    auto* row = new FieldRow(count, index);
    row->leftColumn()->addWidget(new MyText(item.name(), TextStyle {.size = 16, .color = Qt::black}));
    row->leftColumn()->addWidget(new MyText(item.inHintOut(), TextStyle {.size = 13, .color = Styles::muted}));
    QPointer<MyTextField>& field = m_giveFields.at(index);
    if (!field) {
        // Editable only when giveQty is present and zero; an item already given shows its given
        // quantity as the hint and stays disabled.
        const bool open = isZero(item.giveQty);
        field = new MyTextField(MyTextFieldOptions {.enabled = open, .fontColor = Styles::dark,
            .hintText = open ? QStringLiteral("0") : formatter.format(valueOf(item.giveQty)), .key = QStringLiteral("giveQuantity"),
            .keyboardType = KeyboardType::number, .onChanged = [this, index](const QString& text) {
                m_selected.items[index].typedQty = ExtendedString::toDouble(text);
            }, .textAlign = Qt::AlignCenter});
        field->setMaximumWidth(100);
        field->editor()->setAccessibleName(item.name());
    }
    row->rightSide()->addWidget(field);
    return row;
}

QString RequestOrderWidget::receiveFooterText() const
{
    return (QStringLiteral("Нийт дүн: ") + JsonText::numberText(totalSum())).toUpper();
}

QWidget* RequestOrderWidget::buildIn()
{
    QVBoxLayout* column = nullptr;
    QWidget* page = StockPage::pageColumn(QStringLiteral("receivePage"), column);
    column->addWidget(spreadLine(QStringLiteral("heading"), {datetimeFormatteryyyyMdHms.format(m_selected.date), statusText(m_selected.status)}));
    const int count = int(m_selected.items.size());
    column->addWidget(StockPage::rowGroup(QStringLiteral("receiveRows"), count, [this, count](int i) { return receiveRow(i, count); }));
    auto* footer = new QWidget;
    auto* footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(0, 0, 0, 0);
    footerRow->addWidget(new MyText(QStringLiteral("НИЙТ: %1 төрөл").arg(count).toUpper(), StockPage::hintLook), 1);
    TextStyle right = StockPage::hintLook;
    right.alignment = Qt::AlignTrailing;
    // Kept so typing a price or a quantity can update the total without a rebuild.
    m_receiveFooter = StockPage::namedText(QStringLiteral("receiveTotal"), receiveFooterText(), right);
    footerRow->addWidget(m_receiveFooter, 1);
    column->addWidget(footer);
    column->addWidget(saveButton([this] {
        QCoro::Task<void> run = saveInvoice(true);
        Q_UNUSED(run);
    }));
    column->addStretch();
    return page;
}

QWidget* RequestOrderWidget::receiveRow(int index, int count)
{
    const RequestOrderItem& item = m_selected.items.at(index);
    ReceiveFields& fields = m_receiveFields.at(index);
    auto* row = new FieldRow(count, index);
    row->leftColumn()->addWidget(new MyText(item.name(), TextStyle {.size = 16, .color = Qt::black}));
    row->leftColumn()->addWidget(new MyText(item.inHintRecieve(), TextStyle {.size = 13, .color = Styles::muted}));
    // Made once per order, as openOrder resets the slots; later rebuilds reuse them.
    if (!fields.price) {
        // Parked from the start: the price field is shown only while it is edited.
        fields.price = new MyTextField(MyTextFieldOptions {.fontColor = Styles::dark, .hintText = QStringLiteral("0"), .key = QStringLiteral("price"),
            .keyboardType = KeyboardType::number, .onChanged = [this, index](const QString& text) { typePrice(index, text); },
            .textAlign = Qt::AlignCenter},
            m_park);
        fields.price->setMaximumWidth(110);
        fields.price->setText(formatter.format(valueOf(item.price)));
        fields.price->editor()->setAccessibleName(QStringLiteral("Үнэ ") + item.name());
        // Focus changes on the price editor reach eventFilter, which ends price editing on focus
        // out.
        fields.price->editor()->installEventFilter(this);
        const bool open = isZero(item.recievedQty);
        // An open field starts empty; a positive received quantity is shown as text and as the
        // hint in a disabled field.
        const QString received = valueOf(item.recievedQty) > 0 ? formatter.format(*item.recievedQty) : QString();
        fields.qty = new MyTextField(MyTextFieldOptions {.enabled = open, .fontColor = Styles::dark, .hintText = open ? QString() : formatter.format(valueOf(item.recievedQty)),
            .key = QStringLiteral("receivedQuantity"), .keyboardType = KeyboardType::number,
            .onChanged = [this, index](const QString& text) { typeReceived(index, text); }, .textAlign = Qt::AlignCenter});
        fields.qty->setMaximumWidth(100);
        fields.qty->setText(received);
        fields.qty->editor()->setAccessibleName(item.name());
        fields.qty->editor()->installEventFilter(this);
    }
    // While editing, the real price field is shown; otherwise a button showing the price with the
    // ₮ sign starts editing.
    if (item.priceEditing) {
        row->rightSide()->addWidget(fields.price);
    } else {
        auto* price = new Button([this, index] {
            QCoro::Task<void> run = editPrice(index);
            Q_UNUSED(run);
        }, ButtonOptions {.backgroundColor = Qt::transparent, .fontColor = Qt::black, .key = QStringLiteral("priceButton"),
               .title = formatter.format(valueOf(item.price)) + QStringLiteral("₮")});
        row->rightSide()->addWidget(price);
    }
    row->rightSide()->addWidget(new MyText(QStringLiteral("x"), TextStyle {.size = 14, .color = Styles::muted}));
    row->rightSide()->addWidget(fields.qty);
    return row;
}

QCoro::Task<void> RequestOrderWidget::editPrice(int index)
{
    QPointer<RequestOrderWidget> self(this);
    const RequestOrderItem& item = m_selected.items.at(index);
    // Only an existing price is confirmed first; a zero or absent price opens editing at once.
    if (valueOf(item.price) > 0) {
        const std::optional<QString> answer =
            co_await showYesNoDialog(QStringLiteral("Анхаар"), item.name().toUpper() + QStringLiteral(" материалын үнийг засах уу?"));
        // The page must still be the receive page, since the user may have moved on while the
        // dialog was open.
        if (!self || !StockPage::saidYes(answer) || m_page != receive)
            co_return;
    }
    m_selected.items[index].priceEditing = true;
    redraw();
    // Focus goes to the price field placed by the redraw, and leaving it ends editing through
    // eventFilter.
    if (MyTextField* field = m_receiveFields.at(index).price)
        field->editor()->setFocus();
}

void RequestOrderWidget::typePrice(int index, const QString& text)
{
    RequestOrderItem& item = m_selected.items[index];
    item.price = ExtendedString::toDouble(text);
    // The text is reformatted as money on each keystroke and the cursor put at its end; a zero
    // price leaves the field empty.
    const QString money = *item.price == 0.0 ? QString() : ExtendedDouble::toMoney(*item.price);
    MyTextField* field = m_receiveFields.at(index).price;
    if (field->text() != money)
        field->setText(money);
    field->editor()->setCursorPosition(money.size());
    if (m_receiveFooter)
        m_receiveFooter->setText(receiveFooterText());
}

void RequestOrderWidget::typeReceived(int index, const QString& text)
{
    RequestOrderItem& item = m_selected.items[index];
    // Empty text means 0; text that fails to parse shows the numeric-only message and keeps the
    // earlier typedQty and total.
    if (text.isEmpty()) {
        item.typedQty = 0;
    } else if (const std::optional<double> qty = Utils::parseDecimal(text)) {
        item.typedQty = *qty;
        m_receiveFields.at(index).qty->editor()->setCursorPosition(text.size());
    } else {
        QCoro::Task<std::optional<QString>> shown = showInfoDialog(QString(), numericOnly);
        Q_UNUSED(shown);
        return;
    }
    if (m_receiveFooter)
        m_receiveFooter->setText(receiveFooterText());
}

void RequestOrderWidget::setValidate(RequestOrderItem& item)
{
    const double q = valueOf(item.requestQty);
    const double t = item.typedQty;
    // Warns when a positive typed quantity is more than 40% from the requested one. Example:
    // requested 10, typed 15 is too many and 5 too few, while 14 and 6 pass; with no requested
    // quantity, any positive entry is too many.
    if (t > 0 && t > q + q * 0.4) {
        item.warning = true;
        item.warningText = QStringLiteral("Захиалсан тоо хэмжээнээс хэтэрхий их байна.");
    } else if (t > 0 && t < q - q * 0.4) {
        item.warning = true;
        item.warningText = QStringLiteral("Захиалсан тоо хэмжээнээс хэтэрхий бага байна.");
    } else {
        item.warning = false;
    }
}

bool RequestOrderWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Handles only focus changes on the receive page outside a redraw; everything else goes to the
    // base filter.
    if (m_redrawing || m_page != receive || (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut))
        return QWidget::eventFilter(watched, event);
    for (size_t i = 0; i < m_receiveFields.size(); ++i) {
        const ReceiveFields& fields = m_receiveFields.at(i);
        // Receive slots line up with m_selected.items by index, as openOrder sizes them.
        RequestOrderItem& item = m_selected.items[qsizetype(i)];
        if (fields.qty && watched == fields.qty->editor()) {
            if (event->type() == QEvent::FocusIn) {
                fields.qty->editor()->setCursorPosition(fields.qty->text().size());
            } else {
                // Leaving a quantity field checks it against the requested quantity and shows any
                // warning.
                setValidate(item);
                if (item.warning) {
                    QCoro::Task<std::optional<QString>> shown = showInfoDialog(QStringLiteral("Анхаар!!!"), item.warningText);
                    Q_UNUSED(shown);
                }
            }
        } else if (fields.price && watched == fields.price->editor() && event->type() == QEvent::FocusOut && item.priceEditing) {
            item.priceEditing = false;
            // Queued, so the page is not rebuilt during the focus-out of a field the rebuild
            // moves; the QPointer skips it if the widget is gone.
            QMetaObject::invokeMethod(this, [self = QPointer<RequestOrderWidget>(this)] {
                if (self)
                    self->redraw();
            }, Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<void> RequestOrderWidget::saveInvoice(bool receiving)
{
    QPointer<RequestOrderWidget> self(this);
    QList<RequestOrderItem> sent;
    // Sends only items whose given or received quantity is present and zero and whose typed
    // quantity is positive. Example: giveQty 0 with 3 typed is sent; giveQty 2 or absent is not.
    for (const RequestOrderItem& item : m_selected.items)
        if (isZero(receiving ? item.recievedQty : item.giveQty) && item.typedQty > 0)
            sent.append(item);
    const InvoiceType type = receiving ? InvoiceType::income : InvoiceType::outgoing;
    const QString id = m_selected.id;
    const std::function<QCoro::Task<MyResult>()> request = [sent, type, id] { return Invoice::requestCreate(sent, type, id); };
    const std::optional<MyResult> reply = co_await showLoadingWithRequest(request);
    if (!self || !reply)
        co_return;
    if (receiving)
        m_orders.clear();
    setPage(orders);
    QCoro::Task<std::optional<QString>> shown = showInfoDialog(QString(), QStringLiteral("Амжилттай хадгаллаа"));
    Q_UNUSED(shown);
    co_await _refresh();
}

/*
 * Manages losses as a set of pages chosen by m_page: the list of losses in a date range, a new
 * loss, one loss's detail, sample picking and the material picker. Each change of page or data
 * goes through redraw, which rebuilds the page through StockPage::rebuildPage and parks the
 * widgets that outlive a page (the date range, the note, the picker and the quantity fields) in
 * the hidden m_park. A new loss runs openNew, then pickMaterials to fill m_materials, then
 * quantities typed in fields that are made lazily per material index, then saveLoss. Saving,
 * deleting or sending samples ends in backToList, which returns to the list, reloads it and shows
 * a message.
 */
#include "invoice/invoiceLossWidget.h"

#include "backOffice/dateRangeFilter.h"
#include "backOffice/decimalField.h"
#include "backOffice/fieldRow.h"
#include "backOffice/materialPicker.h"
#include "backOffice/stockFrame.h"
#include "backOffice/stockPage.h"
#include "components/dialogs.h"
#include "components/firstFrame.h"
#include "components/kitAccessibility.h"
#include "components/loadingRecords.h"
#include "components/myIconButton.h"
#include "components/mySliverAppBar.h"
#include "components/myText.h"
#include "components/myTextField.h"
#include "components/nextButton.h"
#include "components/settingsRightSideListTile.h"
#include "components/toggleSwitch.h"
#include "core/cornerRadii.h"
#include "core/formats.h"
#include "core/readableReply.h"
#include "localizations/lang.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr Icon lossSaveGlyph = 0xe161;
constexpr Icon lossDeleteGlyph = 0xe872;
// Fixed width of the unit label beside each quantity field.
constexpr int unitWidth = 32;

MaterialPickerOptions lossPickerOptions()
{
    return MaterialPickerOptions {.searchHint = QStringLiteral("Нэрээр хайх ..."),
        .helpText = QStringLiteral("Хорогдуулах бүтээгдэхүүнүүдийг сонгож буцах товч дээр дарна"), .autoSelect = false,
        .suggestion = false, .emptySearchOnBack = false};
}

// Puts a label on the left and a switch on the right, and reuses the label as the switch's
// accessible name.
QWidget* lossSwitchRow(const QString& label, ToggleSwitch* toggle)
{
    auto* row = new FieldRow(1, 0);
    row->leftColumn()->addWidget(new MyText(label, TextStyle {.weight = 500, .size = 14, .color = Styles::muted}));
    toggle->setAccessibleName(label);
    row->rightSide()->addWidget(toggle);
    return row;
}

}

InvoiceLossWidget::InvoiceLossWidget(QWidget* parent)
    : QWidget(parent)
    , m_frame(new StockFrame([this] { return _refresh(); }))
    , m_park(new QWidget(this))
    , m_range(new DateRangeFilter([this] { return _refresh(); }))
    , m_picker(new MaterialPicker(m_materials, [this] {
        // Back from the picker drops the old fields, since the chosen list may have changed, and
        // returns to the new-loss page.
        dropQuantityFields();
        setPage(newLoss);
    }, lossPickerOptions()))
    , m_note(new MyTextField(MyTextFieldOptions {.key = QStringLiteral("note"), .labelText = QStringLiteral("Тэмдэглэл")}))
{
    setObjectName(QStringLiteral("InvoiceLossWidget"));
    m_park->hide();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);
    m_note->editor()->setAccessibleName(QStringLiteral("Тэмдэглэл"));
    // Parks the long-lived parts at once, so each page can take them and give them back.
    for (QWidget* kept : {static_cast<QWidget*>(m_range), static_cast<QWidget*>(m_note), static_cast<QWidget*>(m_picker)})
        StockPage::park(m_park, kept);
    redraw();
    loadAfterFirstFrame(this, [this] { return _refresh(); });
}

DecimalField* InvoiceLossWidget::quantityField(int material) const
{
    // A material with no field made yet, or beyond the list, gives nullptr.
    return material < int(m_quantityFields.size()) ? m_quantityFields.at(material).data() : nullptr;
}

QList<BranchMaterialItem> InvoiceLossWidget::_materialItems() const
{
    return m_picker->materialItems();
}

bool InvoiceLossWidget::canSave() const
{
    const QList<BranchMaterialItem> listed = _materialItems();
    // Any listed material at zero blocks saving; an empty list passes.
    return std::none_of(listed.cbegin(), listed.cend(), [](const BranchMaterialItem& m) { return m.qty == 0.0; });
}

QCoro::Task<void> InvoiceLossWidget::_refresh()
{
    QPointer<InvoiceLossWidget> self(this);
    const MyResult reply = co_await Invoice::requestItems(m_range->startText(), m_range->endText(), InvoiceType::loss);
    // Without records the shown list stays as it was.
    if (!self || !reply.hasRecords())
        co_return;
    if (std::optional<QList<Invoice>> invoices = reply.dataToInvoices()) {
        m_invoices = std::move(*invoices);
        redraw();
    }
}

void InvoiceLossWidget::setPage(int page)
{
    m_page = page;
    redraw();
}

void InvoiceLossWidget::openNew()
{
    m_materials.clear();
    dropQuantityFields();
    setPage(newLoss);
}

void InvoiceLossWidget::openInvoice(int index)
{
    // A copy is kept, so a reload of m_invoices does not change the detail shown.
    m_selected = m_invoices.at(index);
    setPage(detail);
}

void InvoiceLossWidget::setStaffMeal(bool on)
{
    m_foodA = on;
    redraw();
}

void InvoiceLossWidget::setSampleSelected(int index, bool on)
{
    m_samples[index].selected = on;
    redraw();
}

void InvoiceLossWidget::dropQuantityFields()
{
    // Fields are keyed by material index, so they must go whenever m_materials changes; a cleared
    // QPointer deletes nothing.
    for (const QPointer<DecimalField>& field : m_quantityFields)
        delete field.data();
    // Every slot starts empty; materialRow makes a field the first time its material shows.
    m_quantityFields.assign(m_materials.size(), nullptr);
}

QCoro::Task<void> InvoiceLossWidget::pickMaterials()
{
    QPointer<InvoiceLossWidget> self(this);
    // The search is cleared before the load, so the picker opens showing every material.
    m_picker->searchField()->editor()->clearFocus();
    m_picker->setSearchText(QString());
    const std::function<QCoro::Task<MyResult>()> list = [] { return BranchMaterialItem::requestItems(); };
    const std::optional<QList<BranchMaterialItem>> loaded =
        co_await showLoadingWithRecords<QList<BranchMaterialItem>>(list, &MyResult::dataBranchMaterialItems);
    if (!self || !loaded)
        co_return;
    QList<BranchMaterialItem> fresh = *loaded;
    // Hands the fresh list and the items listed so far to MaterialPicker::carryOver before it
    // replaces m_materials.
    MaterialPicker::carryOver(fresh, _materialItems(), false);
    m_materials = std::move(fresh);
    // Indexes now refer to the fresh list, so fields made for the old one go.
    dropQuantityFields();
    setPage(items);
}

QCoro::Task<void> InvoiceLossWidget::saveLoss()
{
    QPointer<InvoiceLossWidget> self(this);
    QList<BranchMaterialItem> sent;
    // Only positive quantities are sent.
    for (const BranchMaterialItem& material : _materialItems())
        if (material.qty > 0)
            sent.append(material);
    const QString note = m_note->text();
    const bool foodA = m_foodA;
    // Captured by value, so the request does not read the widget while it runs.
    const std::function<QCoro::Task<MyResult>()> create = [sent, note, foodA] { return Invoice::requestCreateLoss(sent, note, foodA); };
    const std::optional<MyResult> reply = co_await showLoadingWithRequest(create);
    if (self && reply)
        co_await backToList(QStringLiteral("Хорогдол амжилттай бүртгэгдлээ"));
}

QCoro::Task<void> InvoiceLossWidget::removeLoss()
{
    QPointer<InvoiceLossWidget> self(this);
    // A copy, so the loss confirmed in the dialog is the one removed even if the selection changes
    // meanwhile.
    const Invoice invoice = m_selected;
    const std::optional<QString> answer =
        co_await showYesNoDialog(QString(), invoice.code + QStringLiteral(" дугаартай хорогдлыг устгахдаа итгэлтэй байна уу?"));
    if (!self || !StockPage::saidYes(answer))
        co_return;
    const std::function<QCoro::Task<MyResult>()> remove = [invoice] { return Invoice::requestRemoveLoss(invoice.id); };
    const std::optional<MyResult> reply = co_await showLoadingWithRequest(remove);
    if (self && reply)
        co_await backToList(QStringLiteral("Хорогдол амжилттай устгагдлаа"));
}

QCoro::Task<void> InvoiceLossWidget::openSamples()
{
    QPointer<InvoiceLossWidget> self(this);
    const std::function<QCoro::Task<MyResult>()> list = [] { return MasterSample::requestItems(); };
    const std::optional<QList<MasterSample>> loaded = co_await showLoadingWithRecords<QList<MasterSample>>(list, &MyResult::dataMasterSamples);
    if (!self || !loaded)
        co_return;
    m_samples = *loaded;
    setPage(samples);
}

QCoro::Task<void> InvoiceLossWidget::sendSamples()
{
    QPointer<InvoiceLossWidget> self(this);
    const std::optional<QString> answer = co_await showYesNoDialog(QString(), QStringLiteral("Дээжний хорогдол бүртгэх үү?"));
    if (!self || !StockPage::saidYes(answer))
        co_return;
    QList<MasterSample> chosen;
    // Only switched-on samples are sent; answering No sends nothing.
    for (const MasterSample& sample : m_samples)
        if (sample.selected)
            chosen.append(sample);
    const std::function<QCoro::Task<MyResult>()> create = [chosen] { return MasterSample::requestCreateLoss(chosen); };
    const std::optional<MyResult> reply = co_await showLoadingWithRequest(create);
    if (self && reply)
        co_await backToList(QStringLiteral("Дээж амжилттай бүртгэгдлээ"));
}

QCoro::Task<void> InvoiceLossWidget::backToList(QString message)
{
    QPointer<InvoiceLossWidget> self(this);
    // The list page shows first, then reloads, and the message comes after the reload.
    setPage(orders);
    co_await _refresh();
    if (self)
        co_await showInfoDialog(QString(), message);
}

// Rebuilds the page shown; the parts that live longer than a page are
// parked meanwhile and keep their text.
void InvoiceLossWidget::redraw()
{
    // parkKept saves the kept widgets before the old page goes; the picker is passed only on the
    // items page.
    StockPage::rebuildPage(this, m_frame, m_shown, StockPage::PageRebuild {.parkKept = [this] {
        for (QWidget* kept : {static_cast<QWidget*>(m_range), static_cast<QWidget*>(m_note)})
            StockPage::park(m_park, kept);
        for (const QPointer<DecimalField>& field : m_quantityFields)
            StockPage::park(m_park, field);
    }, .picker = m_page == items ? m_picker : nullptr, .bar = [this] { return appBar(); }, .content = [this] { return buildPage(); }});
}

QWidget* InvoiceLossWidget::buildPage()
{
    // Any page without its own case, including orders, shows the list.
    switch (m_page) {
    case newLoss:
        return buildNew();
    case detail:
        return buildDetail();
    case samples:
        return buildSamples();
    default:
        return buildOrders();
    }
}

QWidget* InvoiceLossWidget::appBar()
{
    const auto back = [this](int page) {
        return MySliverAppBarOptions {.onBackButtonTap = [this, page] { setPage(page); }, .showBackButton = true};
    };
    switch (m_page) {
    case newLoss: {
        // isActive is worked out at each redraw, so typing a quantity turns saving on or off.
        auto* save = new MyIconButton(lossSaveGlyph, IconButtonLook {.backgroundColor = Qt::transparent, .iconColor = Styles::accent,
            .isActive = canSave(), .key = QStringLiteral("saveLoss"), .onTap = StockPage::detached([this] { return saveLoss(); }),
            .padding = QMargins(12, 8, 12, 8)});
        save->setAccessibleName(Lang::get(QStringLiteral("save")));
        MySliverAppBarOptions options = back(orders);
        options.trailing = save;
        return new MySliverAppBar(QStringLiteral("Шинэ хорогдол"), options);
    }
    case detail: {
        auto* remove = new MyIconButton(lossDeleteGlyph, IconButtonLook {.backgroundColor = Qt::transparent, .iconColor = Styles::accent,
            .key = QStringLiteral("removeLoss"), .onTap = StockPage::detached([this] { return removeLoss(); }), .padding = QMargins(12, 8, 12, 8)});
        KitAccessibility::nameByKey(remove, QStringLiteral("delete"));
        MySliverAppBarOptions options = back(orders);
        options.trailing = remove;
        return new MySliverAppBar(m_selected.code, options);
    }
    case samples:
        return new MySliverAppBar(QStringLiteral("Дээж авах бүтээгдэхүүн"), back(orders));
    default:
        return new MySliverAppBar(QStringLiteral("Хорогдол"));
    }
}

QWidget* InvoiceLossWidget::buildOrders()
{
    QVBoxLayout* column = nullptr;
    QWidget* page = StockPage::pageColumn(QStringLiteral("ordersPage"), column);
    column->addWidget(new SettingsRightSideListTile(QStringLiteral("Шинэ хорогдол бүртгэх"), QString(), QString(),
        [this] { openNew(); }, false, Corners::all(8), false, true));
    column->addSpacing(8);
    column->addWidget(new SettingsRightSideListTile(QStringLiteral("Дээжний хасалт бүртгэх"), QString(), QString(),
        StockPage::detached([this] { return openSamples(); }), false, Corners::all(8), false, true));
    column->addWidget(new MyText(QStringLiteral("Хорогдолын түүх харахдаа эхлэх, дуусах огноо сонгож харна уу").toUpper(),
        StockPage::hintLook));
    column->addWidget(m_range);
    m_range->show();
    const int count = int(m_invoices.size());
    // Each tile opens its loss by index into m_invoices; every tile except the last gets a
    // divider.
    column->addWidget(StockPage::rowGroup(QStringLiteral("invoices"), count, [this, count](int i) -> QWidget* {
        const Invoice& invoice = m_invoices.at(i);
        return new SettingsRightSideListTile(invoice.code, datetimeFormatteryyyyMdHms.format(invoice.date), QString(),
            [this, i] { openInvoice(i); }, false, Utils::settingListTileCorners(count, i), i < count - 1, true);
    }));
    column->addWidget(StockPage::ordersFooter(count));
    column->addStretch();
    return page;
}

QWidget* InvoiceLossWidget::buildNew()
{
    QVBoxLayout* column = nullptr;
    QWidget* page = StockPage::pageColumn(QStringLiteral("newPage"), column);
    column->addWidget(new SettingsRightSideListTile(QStringLiteral("Бүтээгдэхүүн сонгох"), QString(), QString(),
        StockPage::detached([this] { return pickMaterials(); }), false, Corners::all(8), false, true));
    column->addWidget(new MyText(QStringLiteral("Хорогдуулах бүтээгдэхүүний тоо ширхэгийг оруулж хадгална").toUpper(), StockPage::hintLook));
    column->addWidget(lossSwitchRow(QStringLiteral("Ажилчдын хоол эсэх").toUpper(),
        new ToggleSwitch(QStringLiteral("staffMeal"), m_foodA, [this](bool on) { setStaffMeal(on); })));
    // Rows follow the picker's listed indexes, which point into m_materials.
    const QList<int> listed = m_picker->listedIndexes();
    const int count = int(listed.size());
    column->addWidget(StockPage::rowGroup(QStringLiteral("materialRows"), count, [this, &listed, count](int i) {
        return materialRow(listed.at(i), count, i);
    }));
    // The note shows only when at least one material is listed.
    if (count) {
        column->addWidget(m_note);
        m_note->show();
    }
    column->addStretch();
    return page;
}

QWidget* InvoiceLossWidget::materialRow(int index, int count, int position)
{
    auto* row = new FieldRow(count, position);
    row->leftColumn()->addWidget(new MyText(m_materials.at(index).name, TextStyle {.size = 16, .color = Qt::black}));
    // A reference into the vector, so a field made here is kept for later redraws.
    QPointer<DecimalField>& field = m_quantityFields.at(index);
    if (!field)
        field = makeQuantityField(index);
    row->rightSide()->addWidget(field);
    // Parked fields are hidden, so each one is shown again on its new row.
    field->show();
    auto* unit = new MyText(Lang::get(QString::fromLatin1(measureKey(m_materials.at(index).measure))),
        TextStyle {.weight = 500, .size = 14, .color = Styles::muted});
    unit->setObjectName(QStringLiteral("unit"));
    // One width for every unit, so that the fields line up.
    unit->setFixedWidth(unitWidth);
    row->rightSide()->addWidget(unit);
    return row;
}

// Made with the material's quantity, so that what a save sends is shown.
DecimalField* InvoiceLossWidget::makeQuantityField(int index)
{
    // Each typed value updates the material's quantity and redraws, which refreshes the save
    // icon's state.
    auto* field = new DecimalField(m_materials.at(index).name, [this, index](double qty) {
        m_materials[index].qty = qty;
        redraw();
    });
    field->setText(DecimalField::shownValue(m_materials.at(index).qty));
    // Return moves focus to the next listed material's field.
    connect(field->editor(), &QLineEdit::returnPressed, this, [this, index] { focusNextField(index); });
    return field;
}

void InvoiceLossWidget::focusNextField(int index)
{
    const QList<int> listed = m_picker->listedIndexes();
    const qsizetype at = listed.indexOf(index);
    // Example: listed {4,7,9} and index 7 give position 1, so focus moves to material 9's field.
    // At the last field, or when the next field is not made yet, focus is cleared.
    if (at >= 0 && at + 1 < listed.size())
        if (DecimalField* next = quantityField(listed.at(at + 1)))
            return next->editor()->setFocus();
    if (DecimalField* field = quantityField(index))
        field->editor()->clearFocus();
}

QWidget* InvoiceLossWidget::buildDetail()
{
    QVBoxLayout* column = nullptr;
    QWidget* page = StockPage::pageColumn(QStringLiteral("detail"), column);
    column->addWidget(StockPage::namedText(QStringLiteral("date"), datetimeFormatteryyyyMdHms.format(m_selected.date),
        TextStyle {.weight = 500, .size = 14, .color = Styles::muted}));
    const int count = int(m_selected.items.size());
    column->addWidget(StockPage::rowGroup(QStringLiteral("lines"), count, [this, count](int i) -> QWidget* {
        const InvoiceItem& line = m_selected.items.at(i);
        // A line without a material name shows an empty title.
        return new SettingsRightSideListTile(line.materialName.value_or(QString()), QString(), line.higherUnitText(), {}, false,
            Utils::settingListTileCorners(count, i), i < count - 1, false);
    }));
    column->addStretch();
    return page;
}

QWidget* InvoiceLossWidget::buildSamples()
{
    QVBoxLayout* column = nullptr;
    QWidget* page = StockPage::pageColumn(QStringLiteral("samplesPage"), column);
    const int count = int(m_samples.size());
    column->addWidget(StockPage::rowGroup(QStringLiteral("samples"), count, [this, count](int i) -> QWidget* {
        auto* row = new FieldRow(count, i);
        row->leftColumn()->addWidget(new MyText(m_samples.at(i).productName, TextStyle {.size = 16, .color = Qt::black}));
        auto* toggle = new ToggleSwitch(QStringLiteral("sample"), m_samples.at(i).selected, [this, i](bool on) { setSampleSelected(i, on); });
        toggle->setAccessibleName(m_samples.at(i).productName);
        row->rightSide()->addWidget(toggle);
        return row;
    }));
    // Sends the chosen samples after asking for confirmation.
    column->addWidget(new NextButton(StockPage::detached([this] { return sendSamples(); }), QStringLiteral("Дээж авах"),
        NextButtonLook {.activeBackgroundColor = Styles::accent, .activeFontColor = Qt::white, .trailingIconColor = Qt::white,
            .titleKey = {}, .upperCase = true}));
    column->addStretch();
    return page;
}

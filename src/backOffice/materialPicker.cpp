/*
 * Builds the material picker over a list of materials it holds by reference: a filter block
 * (category drop-down, search field and switches), an upper-cased help line, and one row per shown
 * material. Each setter stores its state and calls redraw. redraw syncs the switches, replaces the
 * drop-down only when the categories changed, and rebuilds every row from filtered(). The switches
 * write only the selected flag of the materials; search, category and show-selected decide which
 * rows filtered() returns.
 */
#include "backOffice/materialPicker.h"

#include "backOffice/fieldRow.h"
#include "components/button.h"
#include "components/kitAccessibility.h"
#include "components/mySliverAppBar.h"
#include "components/myText.h"
#include "components/myTextField.h"
#include "components/toggleSwitch.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

static constexpr Icon clearGlyph = 0xe14c;

// The label takes all the spare width, right-aligned against the switch, and its text also names
// the switch for assistive technology.
static QWidget* labelledSwitch(const QString& label, ToggleSwitch* toggle)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new MyText(label, TextStyle {.size = 14, .color = Styles::muted, .alignment = Qt::AlignRight}), 1);
    row->addWidget(toggle);
    toggle->setAccessibleName(label);
    return box;
}

MaterialPicker::MaterialPicker(QList<BranchMaterialItem>& materials, std::function<void()> onBack, MaterialPickerOptions options,
    QWidget* parent)
    : QWidget(parent)
    , m_materials(materials)
    , m_onBack(std::move(onBack))
    , m_options(std::move(options))
    , m_category(CategoryGroups::all)
    , m_rememberedCategory(CategoryGroups::all)
    , m_bar(new MySliverAppBar(QStringLiteral("Бүтээгдэхүүнүүд"),
          MySliverAppBarOptions {.onBackButtonTap = [this] { leave(); }, .showBackButton = true}))
    , m_showSelectedSwitch(new ToggleSwitch(QStringLiteral("showSelected"), false, [this](bool on) { setShowSelected(on); }))
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("MaterialPicker"));
    // The frame that shows the picker takes its bar; until then it stays here, hidden.
    m_bar->setParent(this);
    m_bar->hide();
    // The clear button empties the search through setSearchText, which also blanks the field, and
    // puts the focus back in the editor.
    auto* clear = new Button([this] { setSearchText(QString()); m_search->editor()->setFocus(); },
        ButtonOptions {.backgroundColor = Qt::transparent, .key = QStringLiteral("clearSearch"), .leadingIcon = clearGlyph,
            .leadingIconColor = Styles::accent});
    KitAccessibility::nameByKey(clear, QStringLiteral("clear"));
    m_search = new MyTextField(MyTextFieldOptions {.border = {FieldBorder::Kind::none}, .hintText = m_options.searchHint,
        .key = QStringLiteral("pickerSearch"), .onChanged = [this](const QString& text) { setSearchText(text); },
        .suffixIcon = clear});
    const QString& hint = m_options.searchHint;
    // A trailing " ..." is four characters, so a hint "Find ..." is read aloud as "Find"; any
    // other hint is used as it is.
    m_search->editor()->setAccessibleName(hint.endsWith(QLatin1String(" ...")) ? hint.chopped(4) : hint);

    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("pickerFilters"));
    Styles::setGround(block, Qt::white);
    auto* blockRow = new QHBoxLayout(block);
    auto* left = new QVBoxLayout;
    m_filters = left;
    left->addWidget(m_search);
    blockRow->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(labelledSwitch(QStringLiteral("Сонгогдсон бараа харах"), m_showSelectedSwitch));
    if (m_options.autoSelect) {
        m_autoSelectSwitch = new ToggleSwitch(QStringLiteral("autoSelect"), false, [this](bool on) { setAutoSelect(on); });
        right->addWidget(labelledSwitch(QStringLiteral("Автоматаар сонгох"), m_autoSelectSwitch));
    }
    blockRow->addLayout(right, 1);

    m_column->setContentsMargins(16, 8, 16, 16);
    m_column->setSpacing(8);
    m_column->addWidget(block);
    auto* help = new MyText(m_options.helpText.toUpper(), TextStyle {.weight = 300, .size = 14, .color = Styles::muted});
    help->setObjectName(QStringLiteral("pickerHelp"));
    m_column->addWidget(help);
    // The stretch stays last: redraw inserts the rows at index 2, after the filter block and the
    // help line, so the content keeps to the top.
    m_column->addStretch();
    redraw();
}

bool MaterialPicker::matches(const QString& name, const QString& search)
{
    // Case-insensitive substring test; an empty search is contained in every name, so it matches
    // every material.
    return name.toLower().contains(search.toLower());
}

void MaterialPicker::setSearchText(const QString& text)
{
    // The field's onChanged calls back here with its own text, so the field is set only when it
    // differs. The second test skips a redraw when the search is unchanged, so typing "a" stores
    // "a" and redraws once.
    if (m_search->text() != text)
        m_search->setText(text);
    if (m_searchText == text)
        return;
    m_searchText = text;
    redraw();
}

QStringList MaterialPicker::types() const
{
    return CategoryGroups::types(m_materials);
}

QList<BranchMaterialItem> MaterialPicker::materialItems() const
{
    // Unlike filtered(), this ignores the category and the show-selected switch.
    QList<BranchMaterialItem> listed;
    for (const BranchMaterialItem& item : m_materials)
        if (item.selected && matches(item.name, m_searchText))
            listed.append(item);
    return listed;
}

QList<int> MaterialPicker::listedIndexes() const
{
    QList<int> listed;
    for (int i = 0; i < m_materials.size(); ++i)
        if (m_materials.at(i).selected && matches(m_materials.at(i).name, m_searchText))
            listed.append(i);
    return listed;
}

QList<int> MaterialPicker::filtered() const
{
    QList<int> shown;
    for (int i = 0; i < m_materials.size(); ++i) {
        const BranchMaterialItem& item = m_materials.at(i);
        // A row is shown when it passes show-selected and the search, and the category is "all" or
        // its own; with show-selected off, search "ab" and category all, every name holding "ab"
        // in any case is shown.
        if ((m_showSelected && !item.selected) || !matches(item.name, m_searchText))
            continue;
        if (m_category == CategoryGroups::all || item.categoryName == m_category)
            shown.append(i);
    }
    return shown;
}

void MaterialPicker::chooseCategory(const QString& category)
{
    m_category = category;
    m_rememberedCategory = category;
    redraw();
}

void MaterialPicker::setShowSelected(bool on)
{
    m_showSelected = on;
    // Show-selected lists all categories; turning it off returns to the last chosen one, so chosen
    // X, then on, shows all, and off shows X again.
    m_category = on ? CategoryGroups::all : m_rememberedCategory;
    redraw();
}

void MaterialPicker::setAutoSelect(bool on)
{
    m_autoSelect = on;
    // Only the rows now shown are changed, so the category, search and show-selected filters limit
    // it. Off deselects every shown row; on selects only those suggesting one or more.
    for (int index : filtered()) {
        BranchMaterialItem& item = m_materials[index];
        item.selected = on && item.orderSuggestion() >= 1;
    }
    redraw();
}

void MaterialPicker::setSelected(int index, bool on)
{
    // redraw rebuilds every row, so with show-selected on, a row switched off leaves the list.
    m_materials[index].selected = on;
    redraw();
}

void MaterialPicker::leave()
{
    m_search->editor()->clearFocus();
    if (m_options.emptySearchOnBack)
        setSearchText(QString());
    m_onBack();
}

void MaterialPicker::carryOver(QList<BranchMaterialItem>& fresh, const QList<BranchMaterialItem>& before, bool withQuantity)
{
    // Each fresh material uses the first earlier one with the same materialItemId. With none, it
    // keeps its own flag and quantity; with one, it becomes selected and, with withQuantity,
    // copies the quantity.
    for (BranchMaterialItem& item : fresh) {
        const auto earlier = std::find_if(before.cbegin(), before.cend(), [&](const BranchMaterialItem& old) {
            return old.materialItemId == item.materialItemId;
        });
        if (earlier == before.cend())
            continue;
        item.selected = true;
        if (withQuantity)
            item.qty = earlier->qty;
    }
}

// A new drop-down whenever the categories change: the entries of a combo
// box that assistive technology has read once are not emptied safely.
void MaterialPicker::showCategories()
{
    const QStringList entries = types();
    // The drop-down is rebuilt only when it is missing or the category list differs from the one
    // it was filled with.
    if (!m_categories || m_shownTypes != entries) {
        if (m_categories) {
            m_categories->hide();
            m_categories->deleteLater();
        }
        m_categories = new QComboBox;
        m_categories->setObjectName(QStringLiteral("pickerCategories"));
        m_categories->setAccessibleName(QStringLiteral("Ангилал"));
        m_categories->addItems(entries);
        connect(m_categories, &QComboBox::textActivated, this, &MaterialPicker::chooseCategory);
        // Index 0 of the left column puts the drop-down above the search field.
        m_filters->insertWidget(0, m_categories);
        m_shownTypes = entries;
    }
    // The current text only follows the state here, so the blocker keeps the combo box from
    // emitting its change signals.
    const QSignalBlocker quiet(m_categories);
    m_categories->setCurrentText(m_category);
}

QWidget* MaterialPicker::buildRow(int index, int count, int position)
{
    const BranchMaterialItem& item = m_materials.at(index);
    auto* row = new FieldRow(count, position);
    row->leftColumn()->addWidget(new MyText(item.name, TextStyle {.size = 16, .color = Qt::black}));
    // The category and type line appears only with show-selected on, where rows of all categories
    // are mixed.
    if (m_showSelected)
        row->leftColumn()->addWidget(new MyText(item.categoryName + QStringLiteral(" - ") + item.typeName,
            TextStyle {.size = 13, .color = Styles::muted}));
    if (m_options.suggestion) {
        auto* suggestion = new MyText(item.orderHigherUnitString(), TextStyle {.size = 18, .color = Styles::muted});
        suggestion->setObjectName(QStringLiteral("suggestion"));
        row->rightSide()->addWidget(suggestion);
    }
    // The switch keeps index, the material's place in m_materials, not the row's position in the
    // list.
    auto* toggle = new ToggleSwitch(QStringLiteral("selected"), item.selected, [this, index](bool on) { setSelected(index, on); });
    toggle->setAccessibleName(item.name);
    row->rightSide()->addWidget(toggle);
    return row;
}

void MaterialPicker::redraw()
{
    m_showSelectedSwitch->setValue(m_showSelected);
    if (m_autoSelectSwitch)
        m_autoSelectSwitch->setValue(m_autoSelect);
    showCategories();
    // The old rows are deleted from the event loop, and a fresh column is built from filtered() on
    // every redraw.
    if (m_rows)
        m_rows->deleteLater();
    m_rows = new QWidget;
    m_rows->setObjectName(QStringLiteral("pickerRows"));
    auto* column = new QVBoxLayout(m_rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QList<int> shown = filtered();
    for (int i = 0; i < shown.size(); ++i)
        column->addWidget(buildRow(shown.at(i), int(shown.size()), i));
    m_column->insertWidget(2, m_rows);
}

/*
 * Shows the branch's materials as editable rows grouped into category blocks and writes each
 * accepted edit straight back. _refresh fetches the list into m_items and calls redraw, which
 * rebuilds the whole groups widget, resets m_editors to one empty pair per item and lets each
 * CategoryBlock build its rows through row(). Each row's two fields are wired by item index to
 * dayCountChanged or dayAvgChanged, which check the text, store the figure in m_items and call
 * send. The category combo only toggles block visibility through showBlocks, so choosing a
 * category never rebuilds rows or drops typed text.
 */
#include "crm/materialSettings.h"

#include "backOffice/categoryBlock.h"
#include "backOffice/stockFrame.h"
#include "components/dialogs.h"
#include "components/firstFrame.h"
#include "components/labeledRow.h"
#include "components/mySliverAppBar.h"
#include "components/myText.h"
#include "components/myTextField.h"
#include "core/formats.h"
#include "core/readableReply.h"
#include "localizations/lang.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Widths shared by the column titles and by each row's size text and two fields, so each heading
// sits above its column.
constexpr int sizeWidth = 90;
constexpr int fieldWidth = 72;

// The index of a material with its two names, for grouping.
struct MaterialIndex
{
    QString typeName;
    QString categoryName;
    int index;
};

QWidget* columnTitles()
{
    auto* titles = new QWidget;
    auto* row = new QHBoxLayout(titles);
    row->setContentsMargins(0, 0, 16, 0);
    // The spacing of 8 matches the figures line built in row(), keeping the three headings over
    // their columns.
    row->setSpacing(8);
    const std::pair<const char*, int> columns[] = {{"Савлагаа", sizeWidth}, {"Хоног", fieldWidth}, {"Дундаж", fieldWidth}};
    for (const auto& [title, width] : columns) {
        auto* text = new MyText(QString::fromUtf8(title), TextStyle {.weight = 500, .size = 13, .color = Styles::muted, .alignment = Qt::AlignCenter});
        text->setFixedWidth(width);
        row->addWidget(text);
    }
    return titles;
}

// Builds one underlined numeric editor that shows text and uses name as its key and accessible
// name. onChanged is tied to textEdited, which Qt emits only for user edits, so the initial
// setText sends nothing.
MyTextField* figureField(const QString& name, const QString& text, std::function<void(const QString&)> onChanged)
{
    MyTextFieldOptions o;
    o.border = FieldBorder {FieldBorder::Kind::underline, Styles::accent, 1, Corners {}};
    o.enabledBorder = o.border;
    o.hintText = QStringLiteral("0");
    o.keyboardType = KeyboardType::number;
    o.textAlign = Qt::AlignCenter;
    o.contentPadding = QMargins(4, 6, 4, 6);
    o.key = name;
    auto* field = new MyTextField(o);
    field->setText(text);
    field->editor()->setAccessibleName(name);
    field->setFixedWidth(fieldWidth);
    // The cursor goes after the shown figure so typing appends to it.
    field->editor()->setCursorPosition(int(text.size()));
    QObject::connect(field->editor(), &QLineEdit::textEdited, field, std::move(onChanged));
    return field;
}

// Shows note in an info dialog without waiting for it; the calling handler returns at once and the
// item keeps its last accepted figure.
void tellInvalid(const QString& note)
{
    QCoro::Task<std::optional<QString>> shown = showInfoDialog(QString(), note);
    Q_UNUSED(shown);
}

// Parses text as a double and refuses both text Qt cannot read and any result that is infinite or
// NaN.
std::optional<double> readReal(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}

QString MaterialSettings::firstText(double figure)
{
    return figure == 0 ? QString() : formatter.format(figure).remove(u',');
}

MaterialSettings::MaterialSettings(QWidget* parent)
    : QWidget(parent)
    , m_frame(new StockFrame([this] { return _refresh(); }))
    , m_categories(CategoryBlock::categoryChoice([this](const QString& category) { chooseCategory(category); }))
    , m_page(new QWidget)
{
    setObjectName(QStringLiteral("MaterialSettings"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    auto* controls = new QWidget;
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(16, 8, 16, 8);
    row->addWidget(m_categories);
    row->addStretch();
    // m_page's column holds the controls at index 0 and a stretch after them; redraw inserts the
    // groups widget at index 1, between the two.
    auto* column = new QVBoxLayout(m_page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(controls);
    column->addStretch();
    // Draws once with the empty item list so the page exists before showPage and before the first
    // reply.
    redraw();
    m_frame->showPage(new MySliverAppBar(QStringLiteral("Материалын тохиргоо")), m_page);
    // The first fetch waits for the first frame; StockFrame is handed the same _refresh.
    loadAfterFirstFrame(this, [this] { return _refresh(); });
}

QCoro::Task<void> MaterialSettings::_refresh()
{
    // The QPointer tells whether the widget was destroyed during the request, and if so nothing is
    // touched.
    QPointer<MaterialSettings> self(this);
    const MyResult reply = co_await BranchMaterialItem::requestItems(false);
    // An empty or failed reply keeps the current list and its rows.
    if (!self || !reply.hasRecords())
        co_return;
    if (std::optional<QList<BranchMaterialItem>> items = reply.dataBranchMaterialItems()) {
        m_items = std::move(*items);
        redraw();
    }
}

void MaterialSettings::chooseCategory(const QString& category)
{
    m_category = category;
    showBlocks();
}

void MaterialSettings::redraw()
{
    // The combo's choices are refilled from the current items' types each time, with m_category
    // passed as the selection.
    CategoryBlock::showCategories(m_categories, types(), m_category);
    // deleteLater removes the old groups once control returns to the event loop, while their
    // editor pointers are forgotten at once by the clear below.
    if (m_groups)
        m_groups->deleteLater();
    m_editors.clear();
    m_groups = new QWidget;
    m_groups->setObjectName(QStringLiteral("groups"));
    auto* column = new QVBoxLayout(m_groups);
    column->setContentsMargins(0, 0, 0, 0);
    QList<MaterialIndex> indexes;
    // m_editors gets one empty pair per item, in m_items order, so row() can fill
    // m_editors[index]; a pair stays null until its row is built.
    for (int i = 0; i < m_items.size(); ++i) {
        indexes.append({m_items.at(i).typeName, m_items.at(i).categoryName, i});
        m_editors.append({nullptr, nullptr});
    }
    // Each block builds its rows through row() using the item's m_items index, not its position
    // within the group.
    for (const CategoryGroup<MaterialIndex>& group : CategoryGroups::grouped(indexes, CategoryGroups::all)) {
        auto* block = new CategoryBlock(group.categoryName, int(group.items.size()), [this, &group](int i, const Corners& corners, bool divider) {
            return row(group.items.at(i).index, corners, divider);
        }, columnTitles());
        // The stored category name is what showBlocks compares with m_category.
        block->setProperty("categoryName", group.categoryName);
        column->addWidget(block);
    }
    static_cast<QVBoxLayout*>(m_page->layout())->insertWidget(1, m_groups);
    // Applies the current category to the new blocks, so a refresh keeps the chosen filter.
    showBlocks();
}

void MaterialSettings::showBlocks()
{
    // A block stays visible when the filter is CategoryGroups::all or its stored name equals the
    // chosen category; the others are hidden but kept.
    for (CategoryBlock* block : m_groups->findChildren<CategoryBlock*>())
        block->setVisible(m_category == CategoryGroups::all || block->property("categoryName").toString() == m_category);
}

QWidget* MaterialSettings::row(int index, const Corners& corners, bool divider)
{
    // index is a position in m_items. It stays valid because m_items is replaced only in _refresh,
    // which rebuilds every row right after.
    const BranchMaterialItem& item = m_items.at(index);
    auto* figures = new QWidget;
    auto* line = new QHBoxLayout(figures);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    // The size text is the package size followed by the localized unit of its measure.
    auto* size = new MyText(formatter5dot.format(item.size) + u' ' + Lang::get(QString::fromLatin1(measureKey(item.measure))),
        TextStyle {.size = 15, .color = Styles::muted, .alignment = Qt::AlignCenter});
    size->setObjectName(QStringLiteral("size"));
    size->setFixedWidth(sizeWidth);
    // The field pointers are kept so dayCountField and dayAvgField can reach them; the lambdas
    // capture the index, not the item.
    Editors& editors = m_editors[index];
    editors.dayCount = figureField(QStringLiteral("Хоног"), firstText(item.dayCount), [this, index](const QString& t) { dayCountChanged(index, t); });
    editors.dayAvg = figureField(QStringLiteral("Дундаж"), firstText(item.dayAvg), [this, index](const QString& t) { dayAvgChanged(index, t); });
    line->addWidget(size);
    line->addWidget(editors.dayCount);
    line->addWidget(editors.dayAvg);
    auto* tile = new LabeledRow(item.name, figures, corners, divider);
    tile->setObjectName(item.id);
    return tile;
}

void MaterialSettings::dayCountChanged(int index, const QString& text)
{
    BranchMaterialItem& item = m_items[index];
    // Empty text, or a lone "-" or "." that begins a number, counts as 0 and is still sent, so
    // clearing the field stores 0.
    if (text.isEmpty() || text == QLatin1String("-") || text == QLatin1String(".")) {
        item.dayCount = 0;
    } else {
        // Only an optional sign and digits pass. For example, "12" stores 12, while "1.5" or a
        // number beyond int range leaves ok false, shows the note and sends nothing.
        static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
        bool ok = false;
        const int count = whole.match(text).hasMatch() ? text.toInt(&ok) : 0;
        if (!ok) {
            tellInvalid(QStringLiteral("Зөвхөн бүхэл утга оруулна уу!"));
            return;
        }
        item.dayCount = count;
    }
    // Both figures of the item go out together, the other one as it was last stored.
    send(index);
}

void MaterialSettings::dayAvgChanged(int index, const QString& text)
{
    BranchMaterialItem& item = m_items[index];
    // rest drops dots and minus signs and must still parse as a number, with empty counting as
    // "0"; this refuses letters and other characters, so "1a" is refused.
    QString rest = text;
    rest.remove(u'.').remove(u'-');
    static const QRegularExpression typedReal(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    // Empty text and a lone "-" keep the stored average but still send it.
    const bool keeps = text.isEmpty() || text == QLatin1String("-");
    // typed requires the full pattern: an optional sign, then digits with an optional dot and
    // decimals, or a dot and decimals. For example, "12.5" stores 12.5, while "." or "1e5" matches
    // nothing and is refused.
    const std::optional<double> typed = typedReal.match(text).hasMatch() ? readReal(text) : std::nullopt;
    if (!readReal(rest.isEmpty() ? QStringLiteral("0") : rest) || (!keeps && !typed)) {
        tellInvalid(QStringLiteral("Зөвхөн тоон утга оруулна уу!"));
        return;
    }
    if (!keeps)
        item.dayAvg = *typed;
    send(index);
}

void MaterialSettings::send(int index)
{
    const BranchMaterialItem& item = m_items.at(index);
    // Sends both current figures of the item by id; the returned task is not awaited here.
    QCoro::Task<MyResult> update = BranchMaterialItem::requestUpdateAvgAndCount(item.id, item.dayCount, item.dayAvg);
    Q_UNUSED(update);
}

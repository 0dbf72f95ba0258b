/*
 * Draws one stock count line: the name on the left, then the balance, a quantity field and the
 * gap, each in a fixed-width column. The field's callback stores the typed quantity and reports it
 * with the line the row shows at that moment. A reused row is pointed at another line through
 * showLine. Static helpers give the column titles and the gap colour, and members measure the row.
 */
#include "invoice/countLineRow.h"

#include "backOffice/decimalField.h"
#include "components/myText.h"
#include "core/formats.h"
#include "models/inventoryItem.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The row columns and the column titles share this width, so the titles line up over the columns.
constexpr int columnWidth = 72;

const TextStyle nameLook {.size = 16, .color = Qt::black};

MyText* columnText(const QString& text, const TextStyle& look)
{
    auto* view = new MyText(text, look);
    view->setFixedWidth(columnWidth);
    return view;
}

}

CountLineRow::CountLineRow(std::function<void(int line, double qty)> onQuantity, QWidget* filter, QWidget* parent)
    : FieldRow(1, 0, parent)
    , m_name(new MyText(QString(), nameLook))
    , m_balance(columnText(QString(), TextStyle {.size = 16, .color = Styles::muted, .alignment = Qt::AlignHCenter}))
    , m_field(new DecimalField(QString(), [this, onQuantity = std::move(onQuantity)](double qty) {
        m_qty = qty;
        onQuantity(m_line, qty);
    }, nullptr, {QStringLiteral("-"), QStringLiteral(".")}, false))
    , m_gap(columnText(QString(), TextStyle {.weight = 500, .size = 16, .alignment = Qt::AlignHCenter}))
{
    leftColumn()->addWidget(m_name);
    m_field->setFixedWidth(columnWidth);
    // The editor passes through the given event filter. showLine also stores the line number on
    // the editor as its countLine property.
    m_field->editor()->installEventFilter(filter);
    // A refused text gives way to the stored quantity.
    m_field->setOnRefused([this] { m_field->showValue(m_qty); });
    m_gap->setObjectName(QStringLiteral("gap"));
    rightSide()->addWidget(m_balance);
    rightSide()->addWidget(m_field);
    rightSide()->addWidget(m_gap);
}

void CountLineRow::showLine(int line, const InventoryItem& item, const QString& typed)
{
    m_line = line;
    m_qty = item.qty;
    m_field->editor()->setProperty("countLine", line);
    m_field->editor()->setAccessibleName(item.name);
    m_name->setText(item.name);
    m_balance->setText(formatter.format(item.balance));
    // The text is set only when it differs from the typed text, so the editor is not reset
    // needlessly. The cursor is then placed at the end of the text.
    if (m_field->text() != typed)
        m_field->setText(typed);
    m_field->editor()->setCursorPosition(int(typed.size()));
    showGap(item);
}

void CountLineRow::showGap(const InventoryItem& item)
{
    m_gap->setText(formatter.format(item.gap()));
    m_gap->setColor(gapColor(item.gap()));
}

QColor CountLineRow::gapColor(double gap)
{
    // A zero gap is drawn muted; positive and negative gaps each get their own colour.
    if (gap == 0.0)
        return Styles::muted;
    return gap > 0 ? QColor::fromRgba(0xFF23995F) : QColor::fromRgba(0xFFFF5252);
}

QWidget* CountLineRow::columnTitles()
{
    auto* titles = new QWidget;
    auto* row = new QHBoxLayout(titles);
    row->setContentsMargins(0, 0, 16, 0);
    const TextStyle look {.weight = 500, .size = 14, .color = Styles::muted, .alignment = Qt::AlignHCenter};
    for (const QString& title : {QStringLiteral("Үлд"), QStringLiteral("Тоо"), QStringLiteral("Зөрүү")})
        row->addWidget(columnText(title, look));
    return titles;
}

int CountLineRow::heightFor(const QString& name, int width)
{
    // This leaves the row's name label set to name, so a row used for measuring needs showLine
    // again before it is displayed.
    m_name->setText(name);
    return heightForWidth(width);
}

int CountLineRow::nameRoom(int width) const
{
    const QMargins margins = layout()->contentsMargins();
    // For example, a width of 400 with margins of 16 and 16, spacing of 8 and a right side of 230
    // leaves 130 for the name.
    return width - margins.left() - margins.right() - layout()->spacing() - rightSide()->sizeHint().width();
}

double CountLineRow::nameWidth(const QString& name) const
{
    // The measured text width is rounded up to whole pixels.
    return std::ceil(MyText::size(name, nameLook).width());
}

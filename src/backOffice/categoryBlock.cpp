/*
 * Lays out one category as a column: a muted heading (with an optional widget to its right), then
 * either one row per index from a maker or one given body, then a right-aligned footer showing the
 * count. Both constructors call frame first, fill the column it returns, and call addFooter last.
 * addFooter keeps the footer label, so setCount can rewrite it later. Two static helpers make a
 * category combo box and refill it.
 */
#include "backOffice/categoryBlock.h"

#include "components/myText.h"
#include "core/cornerRadii.h"

#include <QComboBox>
#include <QVBoxLayout>

// Builds the footer from the prefix and the number, upper-cased; a count of 12 gives "НИЙТ: 12".
QString CategoryBlock::footerText(int count)
{
    return (QStringLiteral("НИЙТ: ") + QString::number(count)).toUpper();
}

// Calls row once for each index. Its third argument is true for every row but the last, so with
// count 3 it is true, true, false. A count of 0 adds no rows and shows "НИЙТ: 0".
CategoryBlock::CategoryBlock(const QString& categoryName, int count, const RowMaker& row, QWidget* headingTrailing, QWidget* parent)
    : QWidget(parent)
{
    QVBoxLayout* column = frame(categoryName, headingTrailing);
    for (int i = 0; i < count; ++i)
        column->addWidget(row(i, Utils::settingListTileCorners(count, i), i < count - 1));
    addFooter(column, count);
}

// The footer shows the count passed in, not anything read from body.
CategoryBlock::CategoryBlock(const QString& categoryName, QWidget* body, int count, QWidget* headingTrailing, QWidget* parent)
    : QWidget(parent)
{
    QVBoxLayout* column = frame(categoryName, headingTrailing);
    column->addWidget(body);
    body->show();
    addFooter(column, count);
}

QVBoxLayout* CategoryBlock::frame(const QString& categoryName, QWidget* headingTrailing)
{
    setObjectName(QStringLiteral("CategoryBlock"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(0);
    auto* heading = new MyText(categoryName, TextStyle {.weight = 500, .size = 14, .color = Styles::muted});
    heading->setObjectName(QStringLiteral("heading"));
    // The heading gets stretch 1, so it takes the spare width and pushes headingTrailing to the
    // right edge.
    if (headingTrailing) {
        auto* headingRow = new QHBoxLayout;
        headingRow->addWidget(heading, 1);
        headingRow->addWidget(headingTrailing);
        column->addLayout(headingRow);
    } else {
        column->addWidget(heading);
    }
    column->addSpacing(6);
    return column;
}

void CategoryBlock::addFooter(QVBoxLayout* column, int count)
{
    column->addSpacing(6);
    m_footer = new MyText(footerText(count), TextStyle {.weight = 500, .size = 12, .color = Styles::muted, .alignment = Qt::AlignRight});
    m_footer->setObjectName(QStringLiteral("footer"));
    column->addWidget(m_footer);
}

// Only the footer text changes; rows already added stay as they are.
void CategoryBlock::setCount(int count)
{
    m_footer->setText(footerText(count));
}

// The box has no parent, so the caller must place it or delete it. textActivated fires only when
// the user makes a choice, not on setCurrentText.
QComboBox* CategoryBlock::categoryChoice(std::function<void(const QString&)> onChoose)
{
    auto* choice = new QComboBox;
    choice->setObjectName(QStringLiteral("categories"));
    choice->setAccessibleName(QStringLiteral("Ангилал"));
    choice->setMinimumWidth(160);
    QObject::connect(choice, &QComboBox::textActivated, choice, std::move(onChoose));
    return choice;
}

void CategoryBlock::showCategories(QComboBox* choice, const QStringList& types, const QString& chosen)
{
    // Blocks the box's signals while it is cleared and refilled. If chosen is not in types, the
    // first type added stays current.
    const QSignalBlocker quiet(choice);
    choice->clear();
    choice->addItems(types);
    choice->setCurrentText(chosen);
}

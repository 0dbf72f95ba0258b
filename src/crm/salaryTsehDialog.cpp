/*
 * Fills the staff picker with one row per production line of a pay record. Each row gets its name
 * and pay from rowsOf, then a second line with the date and quantity at the same index, and a
 * footer counts the lines. show opens it as a dialog and waits until it closes.
 */
#include "crm/salaryTsehDialog.h"

#include "components/myText.h"
#include "core/jsonText.h"
#include "core/styles.h"

#include <QHBoxLayout>

static QWidget* secondLine(const SalaryTsehItem& item)
{
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("secondLine"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The date and quantity share one line, with the quantity highlighted in the accent colour.
    row->addWidget(new MyText(ExtendedDateTime::toyyyyMMdd(item.date) + QStringLiteral(" тоо: "), TextStyle {.size = 13, .color = Styles::muted}));
    auto* qty = new MyText(SalaryTsehDialog::quantityText(item.qty), TextStyle {.weight = 500, .size = 13, .color = Styles::accent});
    qty->setObjectName(QStringLiteral("qty"));
    row->addWidget(qty);
    row->addStretch();
    return line;
}

SalaryTsehDialog::SalaryTsehDialog(const SalaryTseh& pay, QWidget* parent)
    : StaffPicker(pay.employeeName, rowsOf(pay), 130, parent)
{
    setObjectName(QStringLiteral("SalaryTsehDialog"));
    // Second lines are set by index, in the same order rowsOf gave the rows.
    for (qsizetype i = 0; i < pay.items.size(); ++i)
        setSecondLine(i, secondLine(pay.items.at(i)));
    // The footer counts lines, not quantities.
    auto* total = new MyText(QStringLiteral("Нийт: %1").arg(pay.items.size()), TextStyle {.weight = 500, .size = 14, .color = Styles::dark});
    total->setObjectName(QStringLiteral("lineCount"));
    total->setContentsMargins(0, 8, 0, 8);
    addFooter(total);
}

QList<StaffPicker::Row> SalaryTsehDialog::rowsOf(const SalaryTseh& pay)
{
    QList<Row> rows;
    for (const SalaryTsehItem& item : pay.items)
        rows.append({item.name, ExtendedDouble::toMoneyWithCurrency(item.salary)});
    return rows;
}

QString SalaryTsehDialog::quantityText(double qty)
{
    QString text = JsonText::numberText(qty);
    // Only a trailing ".0" is removed, so if numberText gives "3.0" the text becomes "3", and
    // "2.5" stays as it is.
    if (text.endsWith(QStringLiteral(".0")))
        text.chop(2);
    return text;
}

QCoro::Task<void> SalaryTsehDialog::show(SalaryTseh pay)
{
    co_await choose(new SalaryTsehDialog(pay), true);
}

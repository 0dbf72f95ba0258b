/*
 * Shows one period's payroll sheet as two stacked boxes of label/value rows: a body inside a
 * refresh frame and a footer below it. The first load starts after the first frame is painted.
 * _refresh asks for the sheet; only a non-empty array that parses replaces m_sheet, after which
 * redraw refills both boxes from scratch.
 */
#include "settings/employeeSalaryDetail.h"

#include "components/firstFrame.h"
#include "components/myText.h"
#include "components/pageAppBar.h"
#include "components/refreshFrame.h"
#include "platform/clock.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// One row of the sheet: the label with ":" at the left, the value at the right.
static QWidget* listTile(const SalarySimple& row, const QColor& labelColour)
{
    auto* tile = new QWidget;
    tile->setObjectName(QStringLiteral("sheetRow"));
    tile->setAutoFillBackground(true);
    QPalette palette = tile->palette();
    palette.setColor(QPalette::Window, row.background);
    tile->setPalette(palette);
    auto* layout = new QHBoxLayout(tile);
    layout->setContentsMargins(16, 10, 16, 10);
    // Stretch factor 1 lets the label take the spare width, pushing the value to the right edge.
    layout->addWidget(new MyText(row.label + u':', TextStyle {.size = 14, .color = labelColour}), 1);
    auto* value = new MyText(row.value, TextStyle {.weight = row.fontWeight, .size = 14, .color = row.valueColor, .alignment = Qt::AlignTrailing});
    value->setObjectName(QStringLiteral("value"));
    layout->addWidget(value);
    return tile;
}

static void fill(QWidget* box, const QList<SalarySimple>& rows, const QColor& labelColour, int gap)
{
    // This relies on each box having the QVBoxLayout set up in the constructor.
    auto* column = static_cast<QVBoxLayout*>(box->layout());
    while (column->count() > 0) {
        QLayoutItem* item = column->takeAt(0);
        // takeAt does not delete anything, so both the widget and the layout item are freed here;
        // for an item with no widget, delete gets null and does nothing.
        delete item->widget();
        delete item;
    }
    column->setSpacing(gap);
    for (const SalarySimple& row : rows)
        column->addWidget(listTile(row, labelColour));
}

EmployeeSalaryDetail::EmployeeSalaryDetail(const std::optional<QDateTime>& start, const std::optional<QDateTime>& end,
    const std::optional<QString>& employeeId, QWidget* parent)
    : QWidget(parent)
    , m_start(start.value_or(Clock::instance().now()))
    , m_end(end.value_or(Clock::instance().now()))
    , m_employeeId(employeeId.value_or(QString()))
    , m_body(new QWidget)
    , m_footer(new QWidget)
    , m_frame(new RefreshFrame(m_body, [this] { return _refresh(); }))
{
    setObjectName(QStringLiteral("EmployeeSalaryDetail"));
    m_body->setObjectName(QStringLiteral("body"));
    m_footer->setObjectName(QStringLiteral("footer"));
    for (QWidget* box : {m_body, m_footer}) {
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
    }
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new PageAppBar(QStringLiteral("Дэлгэрэнгүй")));
    page->addWidget(m_frame, 1);
    page->addWidget(m_footer);
    loadAfterFirstFrame(this, [this] { return m_frame->refresh(); });
}

QCoro::Task<void> EmployeeSalaryDetail::_refresh()
{
    QPointer<EmployeeSalaryDetail> self(this);
    const MyResult reply = co_await SalaryFinish::requestSalaryFinish(m_start, m_end, m_employeeId);
    // Each early return keeps the previous sheet and rows untouched.
    if (!self || !reply.hasRecords() || !reply.data->is_array() || reply.data->empty())
        co_return;
    if (std::optional<SalaryFinish> sheet = reply.dataToSalaryFinish()) {
        m_sheet = std::move(sheet);
        redraw();
    }
}

void EmployeeSalaryDetail::redraw()
{
    // Dereferences m_sheet, so this is reached only after a sheet has been stored. Body rows use
    // muted labels with 1 px gaps; footer rows use white labels with no gap.
    fill(m_body, m_sheet->body(), Styles::muted, 1);
    fill(m_footer, m_sheet->footer(), Qt::white, 0);
}

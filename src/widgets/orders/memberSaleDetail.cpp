/*
 * Shows one order as a refreshable page: a white row for each fact from
 * MemberSaleDetailItem::getItems, then a LineGrid of its lines as square picture cards. refresh()
 * requests the order again, and redraw() rebuilds every row from m_sale, which keeps the old order
 * when the request fails or returns none. LineGrid reports its height for a given width and
 * rebuilds its LineCell children only when the cell side changes; every resize then moves them
 * into columns. Each LineCell stacks an image, a LineShade, the total, the name, the category and
 * a centred quantity.
 */
#include "widgets/orders/memberSaleDetail.h"

#include "components/imageBox.h"
#include "components/myText.h"
#include "components/pageAppBar.h"
#include "components/scrim.h"
#include "core/formats.h"
#include "core/spacing.h"
#include "models/memberSaleDetailItem.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The shade rising from a cell's bottom and the light panel under its total.
class LineShade : public QWidget
{
public:
    using QWidget::QWidget;
    // Rectangle painted light under the price total, in this widget's coordinates; LineCell sets
    // it after measuring the total.
    QRect panel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The gradient runs upward: black at alpha 170 at the bottom, fading to clear 60% of the
        // way up.
        QLinearGradient shade(0, height(), 0, 0);
        shade.setColorAt(0, QColor(0, 0, 0, 170));
        shade.setColorAt(0.6, QColor(0, 0, 0, 0));
        painter.fillPath(roundedPath(rect(), Corners::all(flex)), shade);
        // The panel is filled after the shade, so it sits on top of it.
        painter.fillPath(roundedPath(panel, Corners { flex, 0, flex, 0 }), QColor(255, 255, 255, 204));
    }
};

// One line of the order on a square card of side c.
class LineCell : public QWidget
{
public:
    LineCell(const MemberSaleItem& line, int c, QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("lineCell"));
        setFixedSize(c, c);
        auto* image = new ImageBox(this);
        image->setCorners(Corners::all(flex));
        image->setGeometry(rect());
        image->setUrl(line.imageUrl);
        auto* shade = new LineShade(this);
        shade->setGeometry(rect());
        // Width left for text inside a flex margin on each side.
        const int inner = c - int(2 * flex);
        // Font size scales with the cell: a 160 side gives 13.6.
        auto* total = text(ExtendedDouble::toMoneyWithCurrency(line.priceTotal.value_or(0.0)), TextStyle { .weight = 700, .size = 0.085 * c, .color = Styles::accent, .maxLines = 1 });
        total->setObjectName(QStringLiteral("priceTotal"));
        // Bounded so the total never exceeds the inner width or the cell.
        const QSize totalSize = total->sizeHint().boundedTo(QSize(inner, c));
        total->setGeometry(int(flex), int(flexH), totalSize.width(), totalSize.height());
        // The panel starts at the corner and reaches flex past the text on the right and flexH
        // below it, since the text sits at (flex, flexH).
        shade->panel = QRect(0, 0, totalSize.width() + int(2 * flex), totalSize.height() + int(flex));
        auto* name = text(line.itemName, TextStyle { .weight = 700, .size = 0.085 * c, .color = Qt::white, .maxLines = 1 });
        const int nameHeight = name->heightForWidth(inner);
        // The name sits flex above the bottom edge, with the category directly above it.
        name->setGeometry(int(flex), c - int(flex) - nameHeight, inner, nameHeight);
        auto* category = text(line.categoryName, TextStyle { .weight = 300, .size = 0.06 * c, .color = Qt::white, .maxLines = 1 });
        const int categoryHeight = category->heightForWidth(inner);
        category->setGeometry(int(flex), name->y() - categoryHeight, inner, categoryHeight);
        // The quantity is large, a 160 side gives 64, and is centred in the cell.
        auto* qty = text(formatter.format(line.qty.value_or(0.0)), TextStyle { .weight = 700, .size = c / 2.5, .color = Qt::white, .alignment = Qt::AlignCenter, .maxLines = 1 });
        qty->setObjectName(QStringLiteral("qty"));
        const QSize qtySize = qty->sizeHint().boundedTo(QSize(inner, c));
        qty->setGeometry((c - qtySize.width()) / 2, (c - qtySize.height()) / 2, qtySize.width(), qtySize.height());
        (new Scrim(this, flex))->cover(qty, QMargins(int(flexH), 0, int(flexH), 0));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The card decoration is painted under all the child widgets.
        myCardDecoration().paint(painter, rect());
    }

private:
    MyText* text(const QString& shown, TextStyle style) { return new MyText(shown, style, this); }
};

// The order's lines in square cells, as many columns as the width allows.
class LineGrid : public QWidget
{
public:
    explicit LineGrid(QList<MemberSaleItem> lines)
        : m_lines(std::move(lines))
    {
        setObjectName(QStringLiteral("lineGrid"));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }

    bool hasHeightForWidth() const override { return true; }
    // Example: width 400 gives 2 columns, so 5 lines take 3 rows, each of one side plus flex.
    int heightForWidth(int width) const override
    {
        const int columns = MemberSaleDetail::lineColumns(width);
        const int rows = int((m_lines.size() + columns - 1) / columns);
        return rows * (side(width, columns) + int(flex));
    }
    // At the hinted width of 350, lineColumns gives 2 columns.
    QSize sizeHint() const override { return QSize(350, heightForWidth(350)); }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        const int columns = MemberSaleDetail::lineColumns(width());
        const int c = side(width(), columns);
        // Cells are recreated only when their side changes; at the same side, the existing cells
        // are just moved.
        if (c != m_side) {
            m_side = c;
            qDeleteAll(findChildren<LineCell*>(Qt::FindDirectChildrenOnly));
            for (const MemberSaleItem& line : m_lines)
                new LineCell(line, c, this);
        }
        const QList<LineCell*> cells = findChildren<LineCell*>(Qt::FindDirectChildrenOnly);
        for (int i = 0; i < cells.size(); ++i) {
            // Columns start flex from the left and rows at 0, each step being c + flex; with 2
            // columns, cell 3 lands at column 1, row 1.
            cells[i]->move(int(flex) + (i % columns) * (c + int(flex)), (i / columns) * (c + int(flex)));
            cells[i]->show();
        }
    }

private:
    // Rounded down and kept at least 1, so a narrow width never yields an empty or negative side.
    static int side(int width, int columns) { return qMax(1, int((width - flex * (columns + 1)) / columns)); }

    QList<MemberSaleItem> m_lines;
    int m_side = 0;
};

// One fact: a small muted title over its value, then a 1-pixel divider after extra spacing.
QWidget* detailRow(const MemberSaleDetailItem& item)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("detailRow"));
    Styles::setGround(row, Qt::white);
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(int(flex2), int(flex), int(flex2), 0);
    column->setSpacing(int(flexH));
    column->addWidget(new MyText(item.title, TextStyle { .weight = 300, .size = 12, .color = Styles::muted }));
    column->addWidget(new MyText(item.value, TextStyle { .weight = 400, .size = 16, .color = Styles::dark }));
    auto* hairline = new QWidget;
    hairline->setFixedHeight(1);
    Styles::setGround(hairline, Styles::divider);
    column->addSpacing(int(flexH));
    column->addWidget(hairline);
    return row;
}

}

int MemberSaleDetail::lineColumns(int width)
{
    // Example: 349 gives 1 and 350 gives 2; widths under 175 still get 1.
    return qMax(1, width / 175);
}

MemberSaleDetail::MemberSaleDetail(const MemberSale& sale, QWidget* parent)
    : RefreshPage(new PageAppBar(QStringLiteral("Захиалгын дэлгэрэнгүй")), [this] { return refresh(); }, parent)
    , m_sale(sale)
{
    setObjectName(QStringLiteral("MemberSaleDetail"));
    // Draws from the sale passed in before any request has answered.
    redraw();
}

QCoro::Task<void> MemberSaleDetail::refresh()
{
    // The guard detects the page being deleted while the request is awaited.
    QPointer<MemberSaleDetail> self(this);
    const MyResult result = co_await MemberSale::requestItem(m_sale.id);
    if (!self)
        co_return;
    // Only a successful result is converted; a failure or an empty conversion keeps the current
    // m_sale, and the page is redrawn either way.
    if (std::optional<MemberSale> sale = result.status ? result.dataToMemberSale() : std::nullopt)
        m_sale = *sale;
    redraw();
}

void MemberSaleDetail::redraw()
{
    clearRows();
    for (const MemberSaleDetailItem& item : MemberSaleDetailItem::getItems(m_sale))
        rows()->addWidget(detailRow(item));
    rows()->addSpacing(int(flex));
    rows()->addWidget(new LineGrid(m_sale.items));
    // The final stretch keeps the rows at the top when the page is taller than they are.
    rows()->addStretch(1);
}

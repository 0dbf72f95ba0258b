/*
 * Builds one kitchen order card: an InkTile header with the type bar, a place line, a number line
 * and the time labels, over one ChefOrderItemListTile per dish, each wrapped in a tappable InkTile
 * when a dish tap is given. Options::paid decides which of place and number is large. headerFit
 * measures those two lines against the room the time column leaves and caches the result per
 * width, and fit applies one tab-wide Fit to the header and every dish row. The height is worked
 * out again from heightForWidth on resize, on show and when the header's sizes change, while tick
 * touches only the elapsed label.
 */
#include "widgets/kitchen/chefOrderCard.h"

#include "components/inkTile.h"
#include "components/myText.h"
#include "core/formats.h"
#include "core/styles.h"
#include "platform/clock.h"
#include "widgets/kitchen/chefOrderItemListTile.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

ChefOrderCard::ChefOrderCard(const ChefOrder& order, Options options, QWidget* parent)
    : QWidget(parent)
    , m_order(order)
    , m_ordered(order.date.time())
{
    setObjectName(QStringLiteral("ChefOrderCard"));
    // The grid decides the width; the height is set only by fitHeight.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);
    column->addWidget(header(options));
    for (const ChefOrderItem& item : order.items)
        column->addWidget(dishRow(item, options));
}

// Lines break between words; a word wider than the line shrinks the type.
TextStyle ChefOrderCard::largeStyle()
{
    return TextStyle { .weight = 500, .size = 22, .color = Styles::dark, .minSize = 14 };
}

TextStyle ChefOrderCard::smallStyle()
{
    return TextStyle { .size = 14, .color = Styles::muted, .minSize = 10 };
}

// The header's margins and spacings, and the type bar.
static constexpr double headerFrame = 8 + 2 + 8 + 8 + 8;

ChefOrderCard::Fit ChefOrderCard::headerFit(double width) const
{
    // Reuses the cached result only for exactly the same width; m_headerFit starts at width 0, so
    // the first real width always measures. dishSize is left at 0 here.
    if (m_headerFit.width == width)
        return m_headerFit;
    // The time column is as wide as the wider of the clock text and the elapsed label, whose
    // minimum is its fixed 72 px on the paid tab.
    const double times = qMax(m_time->sizeHint().width(), m_elapsed ? m_elapsed->minimumWidth() : 0);
    // For example, a 300 px card with a 72 px time column leaves 300 - 34 - 72 = 194 px for each
    // word of the two lines.
    const double room = width - headerFrame - times;
    const TextStyle large = largeStyle();
    const TextStyle small = smallStyle();
    m_headerFit = Fit { .width = width,
        .largeSize = ChefOrderItemListTile::fittingSize({ m_large->text() }, room, large, large.minSize),
        .smallSize = ChefOrderItemListTile::fittingSize({ m_small->text() }, room, small, small.minSize) };
    return m_headerFit;
}

void ChefOrderCard::fit(const Fit& fit)
{
    // Compared before the sizes are set, so only a real change of the header's type can refit the
    // height.
    const bool headerChanges = m_large->style().size != fit.largeSize || m_small->style().size != fit.smallSize;
    m_large->setFontSize(fit.largeSize);
    m_small->setFontSize(fit.smallSize);
    // findChildren searches all descendants, so rows wrapped in an InkTile are reached too.
    for (ChefOrderItemListTile* dish : findChildren<ChefOrderItemListTile*>())
        dish->fit(fit.width, fit.dishSize);
    // A card placed already holds the height its header had.
    if (headerChanges && minimumHeight() == maximumHeight())
        fitHeight();
}

QColor ChefOrderCard::barColor(OrderType type)
{
    switch (type) {
    case OrderType::restaurant:
        // Any type without its own case falls to the default colour.
        return QColor::fromRgba(0x4C858585);
    case OrderType::pickup:
        return QColor::fromRgba(0xFF007CCF);
    case OrderType::vip:
        return QColor::fromRgba(0xFFE10000);
    default:
        return QColor::fromRgba(0xFF00C5A8);
    }
}

QString ChefOrderCard::elapsed(QTime ordered, QTime now)
{
    constexpr int day = 24 * 60 * 60;
    // The double modulo keeps the result in 0..86399 when now is past midnight: ordered 23:50:00
    // and now 00:10:00 give secsTo -84000, then -84000 + 86400 = 2400, shown as 00:40:00.
    const int seconds = ((ordered.secsTo(now) % day) + day) % day;
    // In UTC: no time-zone rule to look up for a bare time of day.
    return ExtendedDateTime::toHHmmss(QDateTime(QDate(2000, 1, 1), QTime(0, 0).addSecs(seconds), Qt::UTC));
}

void ChefOrderCard::tick(QTime now)
{
    // Only paid cards have an elapsed label; for the others this does nothing.
    if (m_elapsed)
        m_elapsed->setText(elapsed(m_ordered, now));
}

QWidget* ChefOrderCard::header(const Options& options)
{
    auto* tile = new InkTile;
    tile->setObjectName(QStringLiteral("header"));
    tile->setMinimumHeight(64);
    tile->setCorners(Corners::top(8));
    if (options.onHeaderTap)
        tile->setOnTap([this, tap = options.onHeaderTap] { tap(m_order); });
    auto* row = new QHBoxLayout(tile);
    // These margins, the 8 px spacing and the 2 px bar make up headerFrame; headerFit's room is
    // wrong unless they change together.
    row->setContentsMargins(8, 7, 8, 7);
    row->setSpacing(8);

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("bar"));
    bar->setFixedSize(2, 50);
    ChefOrderItemListTile::setGround(bar, barColor(m_order.orderType));
    row->addWidget(bar, 0, Qt::AlignTop);

    auto* place = new MyText(m_order.located(), options.paid ? largeStyle() : smallStyle());
    place->setObjectName(QStringLiteral("place"));
    auto* number = new MyText(u'#' + m_order.no, options.paid ? smallStyle() : largeStyle());
    number->setObjectName(QStringLiteral("number"));
    // Later code works through m_large and m_small and never needs to know whether the card is the
    // paid form.
    m_large = options.paid ? place : number;
    m_small = options.paid ? number : place;
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(m_large);
    lines->addWidget(m_small);
    row->addLayout(lines, 1);

    auto* times = new QVBoxLayout;
    times->setSpacing(2);
    m_time = new MyText(timeFormatter.format(m_order.date), TextStyle { .size = 14, .color = Styles::dark, .alignment = Qt::AlignRight });
    m_time->setObjectName(QStringLiteral("time"));
    times->addWidget(m_time);
    if (options.paid) {
        // Starts from the clock now; tick and showEvent keep it current afterwards.
        m_elapsed = new MyText(elapsed(m_ordered, Clock::instance().now().time()), TextStyle { .weight = 500, .size = 14, .color = Styles::accent, .alignment = Qt::AlignRight, .maxLines = 1 });
        m_elapsed->setObjectName(QStringLiteral("elapsed"));
        // A fixed size: a new text repaints the label and moves nothing.
        m_elapsed->setFixedSize(72, 20);
        times->addWidget(m_elapsed);
        tile->setLiveText(m_elapsed);
    }
    // The stretch keeps the time labels at the top when the place and number lines wrap higher.
    times->addStretch();
    row->addLayout(times);
    return tile;
}

QWidget* ChefOrderCard::dishRow(const ChefOrderItem& item, const Options& options)
{
    auto* tile = new ChefOrderItemListTile(m_order, item);
    // Without a dish tap the bare row is used; fit still finds it either way.
    if (!options.onDishTap)
        return tile;
    auto* ink = new InkTile;
    ink->setObjectName(QStringLiteral("dish"));
    // The InkTile is what gets focus and taps, so it carries the row's spoken text.
    ink->setAccessibleName(tile->accessibleText());
    // The item is captured by value, so the tap still has its dish after the card's order is
    // replaced.
    ink->setOnTap([this, item, tap = options.onDishTap] { tap(m_order, item); });
    auto* layout = new QVBoxLayout(ink);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tile);
    return ink;
}

// The card's height follows its width: a long place and table wrap the
// header. The grid may have asked before the card's texts showed.
void ChefOrderCard::fitHeight()
{
    // A zero or negative answer leaves the height alone. Setting a fixed height makes minimum and
    // maximum equal, which is what fit checks before refitting.
    const int fitted = heightForWidth(width());
    if (fitted > 0 && fitted != height())
        setFixedHeight(fitted);
}

void ChefOrderCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A changed width can change the wrapping; the resize that setFixedHeight itself causes finds
    // the height equal and stops there.
    fitHeight();
}

void ChefOrderCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A card hidden while out of view shows a stale elapsed time until now, so it takes the clock
    // time at once.
    tick(Clock::instance().now().time());
    fitHeight();
}

void ChefOrderCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The whole card is painted white with 8 px corners; the header tile's top corners match them.
    fillRounded(painter, rect(), Corners::all(8), Qt::white);
}

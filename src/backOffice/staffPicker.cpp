/*
 * Builds a dialog that picks one row: a title, a scrolling list of tappable tiles, an optional
 * footer column, a divider and a close button, all on a white rounded background. A row closes its
 * route with the row's index as text, which choose turns back into a number; the close button
 * closes the route with no value. Subclasses add to the rows and the footer through setSecondLine
 * and addFooter. The list's height is capped by the screen height less the reserve.
 */
#include "backOffice/staffPicker.h"

#include "components/button.h"
#include "components/fingerScroll.h"
#include "components/inkTile.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "core/screenSize.h"
#include "core/spacing.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

static QWidget* staffPickerRow(const StaffPicker::Row& row, const QString& subtitle, std::function<void()> onTap)
{
    // The tile is named by the row's first text. The first item of its layout is the names column,
    // which setSecondLine relies on.
    auto* tile = new InkTile;
    tile->setObjectName(row.first);
    tile->setOnTap(std::move(onTap));
    auto* layout = new QHBoxLayout(tile);
    layout->setContentsMargins(16, 12, 16, 12);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(new MyText(row.first, TextStyle {.size = 16, .color = Styles::dark}));
    if (!subtitle.isEmpty())
        names->addWidget(new MyText(subtitle, TextStyle {.size = 13, .color = Styles::muted}));
    layout->addLayout(names, 1);
    auto* value = new MyText(row.second, TextStyle {.size = 14, .color = Styles::muted, .alignment = Qt::AlignTrailing, .maxLines = 1});
    value->setObjectName(QStringLiteral("trailing"));
    layout->addWidget(value);
    return tile;
}

StaffPicker::StaffPicker(const QString& title, const QList<Row>& rows, int listReserve, QWidget* parent, const QStringList& subtitles,
    bool rowsClose)
    : QWidget(parent)
    , m_list(new QScrollArea)
    , m_listReserve(listReserve)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(0);
    auto* titleView = new MyText(title, TextStyle {.weight = 700, .size = 18, .color = Styles::dark, .alignment = Qt::AlignHCenter});
    titleView->setObjectName(QStringLiteral("title"));
    titleView->setContentsMargins(16, 0, 16, 12);
    column->addWidget(titleView);

    auto* rowsBox = new QWidget;
    auto* rowsLayout = new QVBoxLayout(rowsBox);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Each row's handler closes the route with its index as a string, so the third row closes
        // with "2". With rowsClose false, the tile gets an empty handler.
        std::function<void()> close = [this, i] {
            if (Navigator* navigator = Utils::navigatorKey())
                navigator->closeRouteOf(this, QString::number(i));
        };
        // subtitles.value(i) gives an empty string past the end, so only the first
        // subtitles.size() rows get a subtitle.
        m_rows.append(staffPickerRow(rows[i], subtitles.value(i), rowsClose ? close : std::function<void()>()));
        rowsLayout->addWidget(m_rows.last());
    }
    m_list->setObjectName(QStringLiteral("list"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setWidgetResizable(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setWidget(rowsBox);
    followFinger(m_list);
    column->addWidget(m_list);

    // The footer sits between the list and the divider.
    m_footer = new QVBoxLayout;
    m_footer->setContentsMargins(16, 0, 16, 0);
    column->addLayout(m_footer);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #D4D4D6;"));
    column->addWidget(divider);
    ButtonOptions o;
    o.backgroundColor = Qt::white;
    o.fontColor = Styles::accent;
    o.fontWeight = 500;
    o.mainAxisAlignment = MainAxisAlignment::center;
    o.mainAxisSize = MainAxisSize::max;
    o.titleKey = QStringLiteral("close");
    o.corners = Corners::bottom(8);
    auto* close = new Button(nullptr, o);
    close->setOnTap([close] {
        if (Navigator* navigator = Utils::navigatorKey())
            navigator->closeRouteOf(close);
    });
    column->addWidget(close);
}

void StaffPicker::setSecondLine(qsizetype row, QWidget* line)
{
    // row must be a valid index, and the casts assume the tile layout built by staffPickerRow.
    auto* tileLayout = static_cast<QHBoxLayout*>(m_rows.at(row)->layout());
    static_cast<QVBoxLayout*>(tileLayout->itemAt(0)->layout())->addWidget(line);
}

void StaffPicker::addFooter(QWidget* footer)
{
    m_footer->addWidget(footer);
}

// The list is as tall as its rows, at most 90 % of the screen less the reserve.
void StaffPicker::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A 1000-pixel-high screen with a reserve of 200 allows 700: rows 900 high scroll within 700,
    // and rows 300 high take 300. A reserve above 90 % of the screen gives 0.
    const int most = int(getScreenHeight(Utils::navigatorKey()) * 0.9) - m_listReserve;
    m_list->setFixedHeight(qMax(0, qMin(m_list->widget()->sizeHint().height(), most)));
}

QSize StaffPicker::sizeHint() const
{
    const double screen = getScreenWidth(Utils::navigatorKey());
    // The width is 450 on screens wider than 450, else the screen width less 80, so a 400-pixel
    // screen gives 320.
    const int w = int(screen > 450 ? 450 : screen - 80);
    const int most = int(getScreenHeight(Utils::navigatorKey()) * 0.9) - m_listReserve;
    const int list = qMax(0, qMin(m_list->widget()->sizeHint().height(), most));
    // The layout's own hint is corrected by swapping the scroll area's hint for the capped list
    // height.
    return {w, QWidget::sizeHint().height() - m_list->sizeHint().height() + list};
}

void StaffPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(rect(), Corners::all(8)), Qt::white);
}

QCoro::Task<std::optional<qsizetype>> StaffPicker::choose(StaffPicker* picker, bool dismissible, Navigator::BackKey backKey)
{
    Navigator* navigator = Utils::navigatorKey();
    if (!navigator) {
        // Without a navigator the picker is never shown, so it is deleted here.
        delete picker;
        co_return std::nullopt;
    }
    const std::optional<QString> chosen = co_await navigator->showDialog(picker, dismissible, backKey);
    if (!chosen)
        co_return std::nullopt;
    // The route's text is the row index set by the row handlers.
    co_return chosen->toLongLong();
}

/*
 * Runs a sales page with two views in one StockFrame: a paged list of member sales and the detail
 * of the chosen sale. _refresh reloads page 1 into m_sales, re-fetches m_selected and redraws;
 * nextPage appends the following page. Tapping a row copies the sale into m_selected and switches
 * m_view to detail. Item cards start returnItem, which reads a whole quantity from
 * MemberSaleItemReturnDialog, posts the return, reloads the sale and patches its list rows through
 * takeIntoList. buildList must create the list's column before redrawRows runs, and redrawDetail
 * does nothing while the list is shown.
 */
#include "crm/salePage.h"

#include "backOffice/stockFrame.h"
#include "components/backgroundStamp.h"
#include "components/button.h"
#include "components/dialogs.h"
#include "components/firstFrame.h"
#include "components/inkTile.h"
#include "components/mySliverAppBar.h"
#include "components/myText.h"
#include "components/tabChain.h"
#include "components/settingsRightSideListTile.h"
#include "components/staggeredGridLayout.h"
#include "components/tileGroup.h"
#include "core/formats.h"
#include "core/orderTexts.h"
#include "core/spacing.h"
#include "crm/memberSaleItemReturnDialog.h"
#include "crm/pictureCard.h"
#include "models/branch.h"
#include "widgets/menu/menuItemPriceWidget.h"
#include "widgets/payment/qrDialog.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString separator = QStringLiteral("   |   ");

// A missing amount shows as zero money.
QString saleMoney(std::optional<double> value)
{
    return ExtendedDouble::toMoneyWithCurrency(value.value_or(0.0));
}

// Ids are kept in order, so comparing two lists also catches a change of order.
QStringList idsOf(const QList<MemberSale>& sales)
{
    QStringList ids;
    for (const MemberSale& sale : sales)
        ids << sale.id;
    return ids;
}

QString arrivalText(const MemberSale& sale)
{
    // With no arrival time the text is empty, leaving only the label.
    return sale.arrivalTime ? Utils::durationToStringHhmm(*sale.arrivalTime) : QString();
}

// A detail row's frame, drawing its lines; a tap is optional.
class DetailRow : public InkTile
{
public:
    explicit DetailRow(int linePosition)
        : m_linePosition(linePosition)
    {
        setFill(Qt::transparent);
    }

protected:
    // linePosition 1 draws a bottom divider, 2 a top one and 3 both; any other value, such as the
    // status row's 0, draws none.
    void paintEvent(QPaintEvent* event) override
    {
        // The InkTile paints first so the dividers lie over its fill.
        InkTile::paintEvent(event);
        QPainter painter(this);
        if (m_linePosition == 1 || m_linePosition == 3)
            painter.fillRect(QRect(0, height() - 1, width(), 1), Styles::divider);
        if (m_linePosition == 2 || m_linePosition == 3)
            painter.fillRect(QRect(0, 0, width(), 1), Styles::divider);
    }

private:
    int m_linePosition;
};

// The dot of a line's status.
class StatusDot : public QWidget
{
public:
    explicit StatusDot(const QColor& color)
        : m_color(color)
    {
        setFixedSize(16, 16);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawEllipse(rect());
    }

private:
    QColor m_color;
};

QWidget* priceBlock(const MemberSaleItem& line)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("priceBlock"));
    // The block's colour, and the price widget's ground, follow toTake.
    const QColor ground = line.toTake.value_or(false) ? QColor(0xFF007CCF) : QColor(0xFF00C5A8);
    Styles::setGround(box, ground);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(6, 3, 6, 3);
    // Unit prices, as on the menu's tiles: the quantity is drawn apart.
    row->addWidget(new MenuItemPriceWidget(MenuItemPrice { formatter.format(line.price.value_or(0) / 1000),
        formatter.format(line.discountedPrice.value_or(0) / 1000), line.discountPercent.value_or(0), 18, Qt::white, ground }));
    // It is returned transparent so a tap on the prices reaches the card.
    return PictureCard::transparent(box);
}

QWidget* itemCard(const MemberSaleItem& line, std::function<void()> onTap)
{
    auto* card = new PictureCard(line.imageUrl);
    card->setObjectName(QStringLiteral("saleItem"));
    // A tap anywhere on the card runs onTap, because every content child is made transparent.
    card->setOnTap(std::move(onTap));
    auto* column = new QVBoxLayout(card->content());
    column->setContentsMargins(8, 8, 8, 8);
    auto* top = new QHBoxLayout;
    top->addWidget(priceBlock(line), 0, Qt::AlignLeft | Qt::AlignTop);
    top->addStretch();
    auto* dot = new StatusDot(line.statusColor());
    dot->setObjectName(QStringLiteral("statusDot"));
    top->addWidget(PictureCard::transparent(dot), 0, Qt::AlignRight | Qt::AlignTop);
    column->addLayout(top);
    // The stretches above and below centre the large quantity between the prices and the name.
    column->addStretch();
    auto* qty = new MyText(formatter.format(line.qty.value_or(0)), TextStyle { .weight = 700, .size = 32, .color = Styles::dark,
        .alignment = Qt::AlignCenter, .maxLines = 1, .foreground = QPen(Qt::white, 1.5) });
    qty->setObjectName(QStringLiteral("qty"));
    column->addWidget(PictureCard::transparent(qty));
    column->addStretch();
    auto* name = new MyText(line.itemName, TextStyle { .weight = 500, .size = 14, .color = Qt::white, .maxLines = 3 });
    name->setObjectName(QStringLiteral("name"));
    column->addWidget(PictureCard::transparent(name));
    // The name can drop from three lines to one so the content fits the square card.
    card->fitLines(name);
    return card;
}

}

SalePage::SalePage(const QString& className, const QString& title, QWidget* parent)
    : QWidget(parent)
    , m_title(title)
    , m_frame(new StockFrame([this] { return _refresh(); }))
    , m_list(new QWidget)
{
    setObjectName(className);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);
    // The first load waits for the first frame.
    afterFirstFrame(this, [this] { start(_refresh()); });
}

void SalePage::buildList(QWidget* trailing, QWidget* header)
{
    // The list bar is kept so showList can show it again without rebuilding.
    m_listBar = new MySliverAppBar(m_title, MySliverAppBarOptions { .trailing = trailing });
    auto* column = new QVBoxLayout(m_list);
    column->setContentsMargins(0, 8, 0, 16);
    column->setSpacing(8);
    // The column order is an optional header, the next-page button, then a final stretch;
    // redrawRows inserts the rows just before the button.
    if (header)
        column->addWidget(header);
    column->addWidget(textButton(QStringLiteral("nextPage"), nextPageText, [this] { start(nextPage()); }), 0, Qt::AlignHCenter);
    column->addStretch();
    redrawRows();
    m_frame->showPage(m_listBar, m_list);
}

void SalePage::start(QCoro::Task<void> task)
{
    Q_UNUSED(task);
}

QString SalePage::placeText(const MemberSale& sale)
{
    // Any non-zero device type labels tableNo with "ТТ: "; device type 0 shows the arrival time
    // for pickup and the table otherwise.
    if (sale.saleDeviceType != 0)
        return QStringLiteral("ТТ: ") + sale.tableNo;
    if (sale.orderType == OrderType::pickup)
        return QStringLiteral("Цаг: ") + arrivalText(sale);
    return QStringLiteral("Ширээ: ") + sale.tableNo;
}

QWidget* SalePage::saleRow(const MemberSale& sale, const Corners& corners, bool divider)
{
    // A sale without a date leaves the date part empty before the separator.
    const QString date = sale.date ? datetimeFormatteryyyyMdHms.format(*sale.date) : QString();
    // The tap lambda captures the sale by value, so a tap opens that copy.
    auto* row = new SettingsRightSideListTile(placeText(sale) + separator + saleMoney(sale.pricePaid),
        date + separator + orderStatusText(sale.orderStatus), QStringLiteral("#") + QString::number(sale.no),
        [this, sale] { showDetail(sale); }, false, corners, divider, true);
    row->setObjectName(QStringLiteral("sale-") + QString::number(sale.no));
    return row;
}

void SalePage::redrawRows()
{
    auto* column = static_cast<QVBoxLayout*>(m_list->layout());
    // The previous group is deleted later and replaced, not updated.
    if (m_rows)
        m_rows->deleteLater();
    m_rows = tileGroup(_items(), [this](const MemberSale& sale, const Corners& corners, bool divider) { return saleRow(sale, corners, divider); });
    m_rows->setObjectName(QStringLiteral("sales"));
    // count - 2 is the button's index, because the stretch is last.
    column->insertWidget(column->count() - 2, m_rows);
    // Readers and Tab take the rows before the button under them.
    m_rows->stackUnder(column->itemAt(column->count() - 2)->widget());
    TabChain::follow(m_rows);
}

void SalePage::redrawDetail()
{
    // In the list view this returns at once, so reloading the selected sale there redraws nothing.
    if (m_view != View::detail)
        return;
    for (QWidget* old : { m_detailBar, m_detail })
        if (old)
            old->deleteLater();
    m_detailBar = new MySliverAppBar(QString::number(m_selected.no),
        MySliverAppBarOptions { .onBackButtonTap = [this] { showList(); }, .showBackButton = true, .trailing = detailTrailing() });
    m_detail = buildDetail();
    m_detail->setObjectName(QStringLiteral("detail"));
    // Both the bar and the body are rebuilt from m_selected each time.
    m_frame->showPage(m_detailBar, m_detail);
}

void SalePage::showDetail(const MemberSale& sale)
{
    m_selected = sale;
    m_view = View::detail;
    redrawDetail();
}

void SalePage::showList()
{
    m_view = View::list;
    // The list page and bar that buildList made are shown again as they stand.
    m_frame->showPage(m_listBar, m_list);
}

QCoro::Task<void> SalePage::_refresh()
{
    QPointer<SalePage> self(this);
    // Paging restarts here, so the next nextPage asks for page 2.
    m_page = 1;
    const MyResult reply = co_await MemberSale::requestItems(1);
    if (!self)
        co_return;
    // Without records the current rows stay.
    if (std::optional<QList<MemberSale>> sales = reply.hasRecords() ? reply.dataToMemberSales() : std::nullopt) {
        m_sales = std::move(*sales);
        redrawRows();
    }
    // Next the open sale, if any, is reloaded, and then the branch is loaded when missing.
    co_await _getItem();
    if (self)
        co_await Branch::loadBranchWhenMissing();
}

QCoro::Task<void> SalePage::_getItem()
{
    // An empty id means no sale has been opened.
    if (m_selected.id.isEmpty())
        co_return;
    QPointer<SalePage> self(this);
    const MyResult reply = co_await MemberSale::requestItem(m_selected.id);
    if (!self)
        co_return;
    if (std::optional<MemberSale> sale = reply.hasRecords() ? reply.dataToMemberSale() : std::nullopt) {
        m_selected = std::move(*sale);
        redrawDetail();
    }
}

QCoro::Task<void> SalePage::nextPage()
{
    QPointer<SalePage> self(this);
    // m_page advances only after a non-empty page arrives, so a failed or empty load asks for the
    // same page next time.
    const int next = m_page + 1;
    const std::function<QCoro::Task<MyResult>()> request = [next] { return MemberSale::requestItems(next); };
    const std::optional<MyResult> reply = co_await showLoadingWithRequest(request);
    // When the loading request gives no reply, the method ends without a message.
    if (!self || !reply)
        co_return;
    const QList<MemberSale> sales = reply->dataToMemberSales().value_or(QList<MemberSale>());
    // An empty page means every sale is loaded; the user is told and nothing else changes.
    if (sales.isEmpty()) {
        co_await showInfoDialog(QString(), QStringLiteral("Бүх борлуулалт татагдсан байна."));
        co_return;
    }
    m_sales.append(sales);
    m_page = next;
    redrawRows();
}

QCoro::Task<void> SalePage::returnItem(MemberSaleItem line)
{
    QPointer<SalePage> self(this);
    const std::optional<double> qty = co_await MemberSaleItemReturnDialog::open(returnTitle(line));
    // Nothing is returned on "cancel" or a tap outside.
    if (!self || !qty)
        co_return;
    // The quantity is already whole, so truncation and the qint64 cast only change its type; for
    // example, 2.0 sends 2. The ids are captured now, before any await.
    const std::function<QCoro::Task<MyResult>()> request = [saleId = m_selected.id, lineId = line.id, whole = qint64(std::trunc(*qty))] {
        return MemberSale::requestReturn(saleId, lineId, whole);
    };
    // The sale is reloaded after the request whatever it returned, and the list then takes the
    // reloaded copy.
    co_await showLoadingWithRequest(request);
    if (!self)
        co_return;
    co_await _getItem();
    if (self)
        takeIntoList(m_selected);
}

// The loaded copies of the sale become it, and their rows show it.
void SalePage::takeIntoList(const MemberSale& sale)
{
    // _items gives the sales as shown; comparing its ids before and after the update tells whether
    // the set of shown sales or their order changed.
    const QList<MemberSale> shownBefore = _items();
    for (MemberSale& kept : m_sales)
        if (kept.id == sale.id)
            kept = sale;
    const QList<MemberSale> shown = _items();
    // If the set or its order changed, every row is rebuilt.
    if (idsOf(shown) != idsOf(shownBefore)) {
        redrawRows();
        return;
    }
    auto* column = static_cast<QVBoxLayout*>(m_rows->layout());
    const int count = int(shown.size());
    for (int i = 0; i < count; ++i) {
        if (shown.at(i).id != sale.id)
            continue;
        // The rows in m_rows' layout follow the _items order, so index i is that sale's row.
        // Corners and divider are recomputed for position i of count, and the last row gets no
        // divider.
        QWidget* old = column->itemAt(i)->widget();
        column->removeWidget(old);
        old->deleteLater();
        column->insertWidget(i, saleRow(sale, Utils::settingListTileCorners(count, i), i < count - 1));
    }
}

QCoro::Task<void> SalePage::retake()
{
    QPointer<SalePage> self(this);
    // Any answer other than "yes" cancels, and the page must also still exist.
    if (co_await showYesNoDialog(QString(), QStringLiteral("И баримт нөхөж авах уу?")) != QStringLiteral("yes") || !self)
        co_return;
    const QString id = m_selected.id;
    const std::function<QCoro::Task<MyResult>()> takeAgain = [id] { return MemberSale::requestEbarimtTakeAgain(id); };
    // A failed take-again stops before the fetch.
    if (!co_await showLoadingWithRequest(takeAgain) || !self)
        co_return;
    const std::function<QCoro::Task<MyResult>()> fetch = [id] { return MemberSale::requestItem(id); };
    const std::optional<MyResult> reply = co_await showLoadingWithRequest(fetch);
    if (!self || !reply)
        co_return;
    // The fetched sale replaces the detail; the list rows stay as they were.
    if (std::optional<MemberSale> sale = reply->dataToMemberSale()) {
        m_selected = std::move(*sale);
        redrawDetail();
    }
}

QWidget* SalePage::item(const QString& title, const QString& value, int linePosition, const QString& subTitle)
{
    // The DetailRow draws the dividers chosen by linePosition.
    auto* row = new DetailRow(linePosition);
    row->setObjectName(QStringLiteral("item"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 10, 0, 10);
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    auto* titleText = new MyText(title, TextStyle { .weight = 400, .size = 15, .color = Styles::dark });
    titleText->setObjectName(QStringLiteral("title"));
    left->addWidget(titleText);
    // The subtitle line appears only when one is given.
    if (!subTitle.isEmpty()) {
        auto* sub = new MyText(subTitle, TextStyle { .weight = 300, .size = 12, .color = Styles::muted });
        sub->setObjectName(QStringLiteral("subTitle"));
        left->addWidget(sub);
    }
    // The title and the value each take half of the row.
    line->addLayout(left, 1);
    auto* valueText = new MyText(value, TextStyle { .weight = 500, .size = 15, .color = Styles::dark, .alignment = Qt::AlignRight });
    valueText->setObjectName(QStringLiteral("value"));
    line->addWidget(valueText, 1);
    return row;
}

QWidget* SalePage::itemHeader(const QString& title, QWidget* control)
{
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("itemHeader"));
    auto* line = new QHBoxLayout(header);
    line->setContentsMargins(0, 16, 0, 4);
    auto* text = new MyText(title, TextStyle { .weight = 700, .size = 16, .color = Styles::dark });
    text->setObjectName(QStringLiteral("heading"));
    line->addWidget(text, 1);
    // When a control is given, it sits at the header's right.
    if (control)
        line->addWidget(control);
    return header;
}

QWidget* SalePage::textButton(const QString& key, const QString& text, std::function<void()> onTap)
{
    ButtonOptions options;
    options.backgroundColor = Qt::transparent;
    // It may stand on the page's stamp.
    options.fontColor = Styles::readableOn(Styles::accent, BackgroundStamp::darkestOn(Styles::officeGrey));
    options.fontWeight = 500;
    options.title = text;
    options.key = key;
    options.mainAxisAlignment = MainAxisAlignment::center;
    return new Button(std::move(onTap), options);
}

QList<QWidget*> SalePage::orderRows() const
{
    const MemberSale& s = m_selected;
    QList<QWidget*> rows { itemHeader(QStringLiteral("Захиалгын мэдээлэл")) };
    // Which place rows appear depends on device type and order type. For example, a pickup from
    // device type 1 skips the first two rows and shows the arrival after the type row, while a
    // pickup from type 0 shows it before.
    if (s.saleDeviceType == 0 && s.orderType == OrderType::pickup)
        rows << item(QStringLiteral("Ирэх цаг"), arrivalText(s));
    if (s.saleDeviceType == 0 && s.orderType == OrderType::restaurant)
        rows << item(QStringLiteral("Ширээ"), s.tableNo);
    if (s.saleDeviceType == 2)
        rows << item(QStringLiteral("Таних тэмдэг"), s.tableNo);
    rows << item(QStringLiteral("Төрөл"), orderTypeText(s.orderType));
    if (s.orderType == OrderType::pickup && s.saleDeviceType != 0)
        rows << item(QStringLiteral("Ирэх цаг"), arrivalText(s));
    // The status row takes linePosition 0, so it draws no divider.
    rows << item(QStringLiteral("Төлөв"), orderStatusText(s.orderStatus), 0);
    return rows;
}

QList<QWidget*> SalePage::paymentRows() const
{
    QList<QWidget*> rows;
    // Each payment gets a bottom divider, and its date as subtitle when known.
    for (const MemberSalePayment& payment : m_selected.payments)
        rows << item(payment.paymentTypeName, saleMoney(payment.price), 1, payment.date ? datetimeFormatter.format(*payment.date) : QString());
    return rows;
}

QWidget* SalePage::ebarimtHeading(QWidget* control)
{
    // The heading takes ownership of control. It is used when isEbarimtCompleted holds; otherwise
    // it is deleted and a retake button takes its place.
    if (m_selected.isEbarimtCompleted())
        return itemHeader(QStringLiteral("И баримтын мэдээлэл"), control);
    delete control;
    return itemHeader(QStringLiteral("И баримтгүй"), textButton(QStringLiteral("retake"), QStringLiteral("Нөхөж авах"), [this] { start(retake()); }));
}

QList<QWidget*> SalePage::ebarimtRows(bool showsQr) const
{
    QList<QWidget*> rows;
    for (const MemberSalePosApi& record : m_selected.posapis) {
        // billType "1" marks a person, shown with the lottery text; any other type shows the
        // customer number and name.
        const bool person = record.billType == QLatin1String("1");
        const std::optional<double> amount = Utils::parseDecimal(record.amount);
        // An amount that parses is shown as money; otherwise the raw text is kept.
        const QString value = (amount ? ExtendedDouble::toMoney(*amount) : record.amount) + QStringLiteral("₮ ")
            + (record.success ? QStringLiteral("(Амжилттай)") : QStringLiteral("(Алдаа гарсан)"));
        const QString sub = person ? record.lottery : record.customerNo + QStringLiteral(" (") + record.customerName + u')';
        // The cast holds because item() always returns a DetailRow, which is an InkTile.
        auto* row = static_cast<InkTile*>(item(person ? QStringLiteral("Хувь хүн") : QStringLiteral("Байгууллага"), value, 1, sub));
        row->setObjectName(QStringLiteral("ebarimtRow"));
        // A tap opens the record's QR data only when showsQr is set.
        if (showsQr)
            row->setOnTap([qr = record.qrData] { QrDialog::open(QStringLiteral("И-Баримт QR"), qr, false); });
        rows << row;
    }
    return rows;
}

QWidget* SalePage::itemCards()
{
    auto* grid = new QWidget;
    grid->setObjectName(QStringLiteral("items"));
    auto* layout = new StaggeredGridLayout(grid);
    // The grid has four columns, and each card stays square through PictureCard's
    // height-for-width.
    layout->setColumnCount(4);
    layout->setSpacing(10);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const MemberSaleItem& line : m_selected.items)
        layout->addWidget(itemCard(line, [this, line] { start(returnItem(line)); }));
    return grid;
}

QWidget* SalePage::block(const QList<QWidget*>& rows)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(0);
    for (QWidget* row : rows)
        column->addWidget(row);
    // The stretch keeps the rows at the top when the box is taller than they are.
    column->addStretch();
    return box;
}

/*
 * Shows the branch's stock balances grouped by type and category, with a category filter and a
 * by-piece switch. Loads run after the first frame and on a pull; each success replaces m_rows and
 * calls redraw, which rebuilds the whole group list. The app bar action books material use and
 * then reloads the balances.
 */
#include "invoice/invoiceBalanceWidget.h"

#include "backOffice/categoryBlock.h"
#include "backOffice/stockFrame.h"
#include "backOffice/stockPage.h"
#include "components/dialogs.h"
#include "components/firstFrame.h"
#include "components/myIconButton.h"
#include "components/mySliverAppBar.h"
#include "components/myText.h"
#include "components/settingsRightSideListTile.h"
#include "components/toggleSwitch.h"
#include "models/branch.h"
#include "models/invoice.h"

#include <QComboBox>
#include <QVBoxLayout>

InvoiceBalanceWidget::InvoiceBalanceWidget(QWidget* parent)
    : QWidget(parent)
    , m_frame(new StockFrame([this] { return _refresh(); }))
    , m_categories(CategoryBlock::categoryChoice([this](const QString& category) { chooseCategory(category); }))
    , m_byPieceText(new MyText(StockPage::byPieceLabel(false), TextStyle {.weight = 500, .size = 14, .color = Styles::muted}))
    , m_switch(new ToggleSwitch(QStringLiteral("byPiece"), false, [this](bool wished) {
        // The coroutine is started and its task dropped; the switch does not wait for the load.
        QCoro::Task<void> run = switchByPiece(wished);
        Q_UNUSED(run);
    }))
    , m_page(new QWidget)
{
    setObjectName(QStringLiteral("InvoiceBalanceWidget"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    // Runs spendMaterials and drops its task, so a tap returns at once.
    auto* spend = new MyIconButton(0xe863, IconButtonLook {.backgroundColor = Qt::transparent, .iconColor = Styles::officeBlue,
        .key = QStringLiteral("materialsSpend"), .onTap = [this] {
            QCoro::Task<void> run = spendMaterials();
            Q_UNUSED(run);
        }, .padding = QMargins(16, 8, 16, 8)});
    spend->setAccessibleName(QStringLiteral("Материалын зарцуулалт бүртгэх"));
    auto* bar = new MySliverAppBar(QStringLiteral("Үлдэгдэл"), MySliverAppBarOptions {.trailing = spend});

    m_byPieceText->setObjectName(QStringLiteral("byPieceText"));
    m_switch->labelBy(m_byPieceText);
    auto* controls = new QWidget;
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(16, 8, 16, 8);
    row->addWidget(m_categories);
    row->addStretch();
    row->addWidget(m_byPieceText);
    row->addWidget(m_switch);

    auto* column = new QVBoxLayout(m_page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(controls);
    column->addStretch();
    // Draws the empty list before the first load, which waits for the first frame.
    redraw();
    m_frame->showPage(bar, m_page);
    loadAfterFirstFrame(this, [this] { return _refresh(); });
}

QCoro::Task<void> InvoiceBalanceWidget::_refresh()
{
    QPointer<InvoiceBalanceWidget> self(this);
    // The branch is loaded only after the balances, unlike the count's refresh.
    const MyResult reply = co_await InvoiceBalance::request(m_byPiece);
    if (!self)
        co_return;
    // A reply without records keeps the rows already shown.
    if (reply.hasRecords()) {
        if (std::optional<QList<InvoiceBalance>> rows = reply.dataToInvoiceBalances()) {
            m_rows = std::move(*rows);
            redraw();
        }
    }
    co_await Branch::loadBranchWhenMissing();
}

QCoro::Task<void> InvoiceBalanceWidget::switchByPiece(bool byPiece)
{
    QPointer<InvoiceBalanceWidget> self(this);
    // The new kind is captured by value; m_byPiece changes only once the loading dialog returns a
    // reply.
    const std::function<QCoro::Task<MyResult>()> request = [byPiece] { return InvoiceBalance::requestReadable(byPiece); };
    const std::optional<MyResult> reply = co_await showLoadingWithRequest(request);
    if (!self || !reply)
        co_return;
    m_byPiece = byPiece;
    // A reply that yields no balances empties the list, not the old one.
    m_rows = reply->dataToInvoiceBalances().value_or(QList<InvoiceBalance>());
    redraw();
}

QCoro::Task<void> InvoiceBalanceWidget::spendMaterials()
{
    QPointer<InvoiceBalanceWidget> self(this);
    const std::function<QCoro::Task<MyResult>()> request = [] { return Invoice::requestMaterialSpend(); };
    const std::optional<MyResult> reply = co_await showLoadingWithRequest(request);
    if (!self || !reply)
        co_return;
    // The reply's message is shown only after the balances are reloaded, so the list already
    // reflects the booking.
    co_await _refresh();
    if (!self)
        co_return;
    co_await showInfoDialog(QString(), reply->message);
}

void InvoiceBalanceWidget::chooseCategory(const QString& category)
{
    m_category = category;
    redraw();
}

void InvoiceBalanceWidget::redraw()
{
    m_switch->setValue(m_byPiece);
    m_byPieceText->setText(StockPage::byPieceLabel(m_byPiece));
    CategoryBlock::showCategories(m_categories, types(), m_category);
    // The old group list is deleted later, and a fresh one is built from grouped() on every
    // redraw.
    if (m_groups)
        m_groups->deleteLater();
    m_groups = new QWidget;
    m_groups->setObjectName(QStringLiteral("groups"));
    auto* column = new QVBoxLayout(m_groups);
    column->setContentsMargins(0, 0, 0, 0);
    for (const InvoiceBalanceCategory& group : grouped()) {
        column->addWidget(new CategoryBlock(group.categoryName, int(group.items.size()), [&group](int i, const Corners& corners, bool divider) {
            const InvoiceBalance& row = group.items.at(i);
            return new SettingsRightSideListTile(row.name, QString(), row.shownBalance(), {}, false, corners, divider, false);
        }));
    }
    // Index 1 puts the groups after the controls and before the stretch.
    static_cast<QVBoxLayout*>(m_page->layout())->insertWidget(1, m_groups);
}

/*
 * Builds the sales page on top of SalePage. A header of status chips and a search field sits above
 * the list, and a detail view shows the selected sale. _items filters sales() through passes with
 * the current chip and search text. selectChip and setSearch store their value and redraw the
 * rows; selectChip also redraws the chips. The detail view has a send button that opens the e-mail
 * dialog for the selected sale.
 */
#include "crm/manageMemberSale.h"

#include "components/button.h"
#include "components/fingerScroll.h"
#include "components/kitAccessibility.h"
#include "components/myIconButton.h"
#include "components/myText.h"
#include "components/myTextField.h"
#include "components/navigator.h"
#include "core/formats.h"
#include "core/jsonText.h"
#include "crm/ebarimtMailDialog.h"
#include "localizations/lang.h"
#include "platform/clock.h"
#include "widgets/payment/paymentInstallmentDialog.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr Icon installmentIcon = 0xea5f;
constexpr Icon sendIcon = 0xe163;

// Indexed by chip: 0 is today, 1 to 4 are one order status each, 5 is all. The order matches the
// cases in passesChip.
const char* const chipLabels[ManageMemberSale::chipCount] = { "Өнөөдөр", "Шинэ", "Биелэсэн", "Олгогдсон", "Төлбөр дутуу", "Бүгд" };

bool passesChip(const MemberSale& sale, int chip, const QDateTime& now)
{
    switch (chip) {
    // Compares formatted dates, so any sale on the same calendar day as now passes whatever its
    // time. A sale with no date never passes.
    case 0: return sale.date && dateFormatter.format(*sale.date) == dateFormatter.format(now);
    case 1: return sale.orderStatus == OrderStatus::paid;
    case 2: return sale.orderStatus == OrderStatus::orderIsReady;
    case 3: return sale.orderStatus == OrderStatus::completed;
    case 4: return sale.orderStatus == OrderStatus::underPayment;
    // Chip 5, and any index without a case, lets every sale through.
    default: return true;
    }
}

QWidget* installmentButton()
{
    auto* button = new MyIconButton(installmentIcon, IconButtonLook { .backgroundColor = Qt::transparent, .key = QStringLiteral("installment") });
    button->setAccessibleName(Lang::get(QStringLiteral("installMentsPay")));
    button->setOnTap([] {
        // The task is dropped unawaited; the dialog runs on its own.
        QCoro::Task<Navigator::Result> shown = PaymentInstallmentDialog::ask();
        Q_UNUSED(shown);
    });
    return button;
}

}

ManageMemberSale::ManageMemberSale(QWidget* parent)
    : SalePage(QStringLiteral("ManageMemberSale"), QStringLiteral("Борлуулалт"), parent)
{
    auto* header = new QWidget;
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(8);
    column->addWidget(chips());
    column->addWidget(searchBox(), 0, Qt::AlignLeft);
    buildList(installmentButton(), header);
}

QString ManageMemberSale::chipLabel(int index)
{
    return QString::fromUtf8(chipLabels[index]);
}

bool ManageMemberSale::passes(const MemberSale& sale, int chip, const QString& search, const QDateTime& now)
{
    if (!passesChip(sale, chip, now))
        return false;
    // The search matches part of the sale number or part of the paid amount's text, so "12" finds
    // sale 312. A missing amount counts as 0. An empty search is contained in any text, so it
    // keeps every sale the chip allows.
    return QString::number(sale.no).contains(search) || JsonText::numberText(sale.pricePaid.value_or(0.0)).contains(search);
}

QList<MemberSale> ManageMemberSale::_items() const
{
    // Read once, so every sale in one pass is compared with the same moment.
    const QDateTime now = Clock::instance().now();
    QList<MemberSale> shown;
    for (const MemberSale& sale : sales())
        if (passes(sale, m_chip, m_search, now))
            shown.append(sale);
    return shown;
}

void ManageMemberSale::selectChip(int index)
{
    m_chip = index;
    // The chips are redrawn so the newly selected one takes the accent fill.
    redrawChips();
    redrawRows();
}

void ManageMemberSale::setSearch(const QString& text)
{
    m_search = text;
    redrawRows();
}

QWidget* ManageMemberSale::chips()
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("chips"));
    scroll->setFixedHeight(44);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    m_chips = new QWidget;
    auto* row = new QHBoxLayout(m_chips);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    scroll->setWidget(m_chips);
    followFinger(scroll);
    redrawChips();
    return scroll;
}

void ManageMemberSale::redrawChips()
{
    auto* row = static_cast<QHBoxLayout*>(m_chips->layout());
    // Empties the row item by item. Widgets are deleted later because this can run from a chip's
    // own tap.
    while (QLayoutItem* old = row->takeAt(0)) {
        if (old->widget())
            old->widget()->deleteLater();
        delete old;
    }
    for (int i = 0; i < chipCount; ++i)
        row->addWidget(groupButton(i, chipLabel(i)));
    // The trailing stretch keeps the chips packed to the left.
    row->addStretch();
}

QWidget* ManageMemberSale::groupButton(int index, const QString& label)
{
    const bool selected = index == m_chip;
    ButtonOptions options;
    options.title = label;
    options.key = QStringLiteral("chip") + QString::number(index);
    options.backgroundColor = selected ? Styles::accent : Qt::white;
    options.fontColor = selected ? Qt::white : Styles::accent;
    options.borderStyle = BorderStyle::solid;
    options.borderWidth = 1;
    options.borderRadius = 20;
    options.fontSize = 14;
    options.titlePadding = QMargins(16, 8, 16, 8);
    options.mainAxisAlignment = MainAxisAlignment::center;
    // index is captured by value, so each chip selects its own index.
    auto* chip = new Button([this, index] { selectChip(index); }, options);
    // A chip keeps its width: the row scrolls where the page is narrow.
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return chip;
}

QWidget* ManageMemberSale::searchBox()
{
    auto* clear = new MyIconButton(Icons::clear, IconButtonLook { .backgroundColor = Qt::transparent, .padding = QMargins(8, 8, 8, 8) });
    clear->setObjectName(QStringLiteral("searchClear"));
    KitAccessibility::nameByKey(clear, QStringLiteral("clear"));
    m_searchField = new MyTextField(MyTextFieldOptions { .fontColor = Styles::dark,
        .hintText = QStringLiteral("ХАЙЛТ ХИЙХ ..."),
        .onChanged = [this](const QString& text) { setSearch(text); },
        .suffixIcon = clear });
    m_searchField->setObjectName(QStringLiteral("search"));
    m_searchField->setMinimumWidth(200);
    m_searchField->setMaximumWidth(300);
    m_searchField->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    clear->setOnTap([this] {
        m_searchField->editor()->clear();
        // Clearing keeps the focus in the field. The search is reset directly instead of waiting
        // on a change callback.
        m_searchField->editor()->setFocus();
        setSearch(QString());
    });
    return m_searchField;
}

QCoro::Task<void> ManageMemberSale::sendEbarimt()
{
    // open takes the sale by value, so the dialog works on its own copy of the selected sale.
    co_await EbarimtMailDialog::open(selected());
}

QWidget* ManageMemberSale::buildDetail()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 8, 0, 16);
    column->setSpacing(0);
    // A sale with no date shows an empty line at the top.
    QList<QWidget*> rows { new MyText(selected().date ? datetimeFormatter.format(*selected().date) : QString(),
        TextStyle { .weight = 500, .size = 14, .color = Styles::muted }) };
    rows << orderRows() << itemHeader(QStringLiteral("Төлбөрийн мэдээлэл")) << paymentRows();
    auto* send = new MyIconButton(sendIcon, IconButtonLook { .backgroundColor = Qt::transparent, .iconColor = Styles::accent,
        .key = QStringLiteral("sendEbarimt"), .padding = QMargins(8, 8, 8, 8) });
    send->setAccessibleName(QStringLiteral("И-мэйл илгээх"));
    send->setOnTap([this] { start(sendEbarimt()); });
    rows << ebarimtHeading(send) << ebarimtRows(true);
    column->addWidget(block(rows));
    // A second card holds the sale's item cards, below the order, payment and e-receipt rows.
    column->addWidget(block({ itemCards() }));
    column->addStretch();
    return page;
}

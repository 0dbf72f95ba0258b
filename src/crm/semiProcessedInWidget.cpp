/*
 * Records semi-finished production through three views: a list of the productions made between the
 * range filter's dates, a form that builds a new production from a technology card, a total
 * quantity and per-employee quantities, and a read-only detail of one production. showMode swaps
 * between them and rebuilds the form or the detail each time from member state. Typed values live
 * in m_body, m_lineTexts and m_totalText rather than in the fields, so a rebuild after picking a
 * card or an employee shows what was typed. save posts m_body, resets the form and reloads the
 * list.
 */
#include "crm/semiProcessedInWidget.h"

#include "backOffice/dateRangeFilter.h"
#include "backOffice/decimalField.h"
#include "backOffice/employeeDialog.h"
#include "backOffice/stockFrame.h"
#include "backOffice/technologyCardDialog.h"
#include "components/button.h"
#include "components/dialogs.h"
#include "components/firstFrame.h"
#include "components/loadingRecords.h"
#include "components/mySliverAppBar.h"
#include "components/myText.h"
#include "components/settingsRightSideListTile.h"
#include "components/tileGroup.h"
#include "core/formats.h"

#include <QHBoxLayout>
#include <algorithm>

static const QString pageTitle = QStringLiteral("ХББ орлого");
static const QString chooseCardText = QStringLiteral("Технологи сонгох");

// Gives a child 16-pixel side margins.
static QWidget* padded(QWidget* child)
{
    auto* box = new QWidget;
    auto* row = new QVBoxLayout(box);
    row->setContentsMargins(16, 0, 16, 0);
    row->addWidget(child);
    return box;
}

SemiProcessedInWidget::SemiProcessedInWidget(QWidget* parent)
    : QWidget(parent)
    , m_frame(new StockFrame([this] { return _refresh(); }))
    , m_range(new DateRangeFilter([this] { return _refresh(); }))
    , m_listBar(new MySliverAppBar(pageTitle))
    , m_list(new QWidget)
{
    setObjectName(QStringLiteral("SemiProcessedInWidget"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);

    auto* list = new QVBoxLayout(m_list);
    list->setContentsMargins(0, 8, 0, 0);
    list->setSpacing(8);
    // A one-item tile group gives the single new-production tile the group's corner styling; the
    // index is ignored.
    auto* newRow = tileGroup(QList<int> {0}, [this](int, const Corners& corners, bool) {
        auto* tile = new SettingsRightSideListTile(QStringLiteral("Шинэ орлого авах"), QString(), QString(), [this] { openForm(); },
            false, corners, false, true);
        tile->setObjectName(QStringLiteral("newProduction"));
        return tile;
    });
    list->addWidget(newRow);
    auto* hint = new MyText(QStringLiteral("Орлогын түүх харахдаа эхлэх, дуусах огноо сонгож харна уу").toUpper(),
        TextStyle {.weight = 500, .size = 12, .color = Styles::muted});
    hint->setObjectName(QStringLiteral("hint"));
    list->addWidget(padded(hint));
    list->addWidget(padded(m_range));
    list->addStretch();
    // Draws the empty group first, so the rows hold index 3 before any data arrives.
    redrawRows();
    m_frame->showPage(m_listBar, m_list);
    loadAfterFirstFrame(this, [this] { return _refresh(); });
}

QCoro::Task<void> SemiProcessedInWidget::_refresh()
{
    QPointer<SemiProcessedInWidget> self(this);
    // The end date goes out one day later, so productions on the last chosen day fall before the
    // bound sent; e.g. a range ending on the 10th is sent with the 11th.
    const MyResult reply = co_await MakeTechnology::requestItems(m_range->startDate().date(), m_range->endDate().date().addDays(1));
    // A reply without records, or one whose data does not parse, keeps the old list.
    if (!self || !reply.hasRecords())
        co_return;
    if (std::optional<QList<MakeTechnology>> items = reply.dataToMakeTechnologys()) {
        m_items = std::move(*items);
        redrawRows();
    }
}

void SemiProcessedInWidget::redrawRows()
{
    if (m_rows)
        m_rows->deleteLater();
    m_rows = tileGroup(m_items, [this](const MakeTechnology& production, const Corners& corners, bool divider) {
        return new SettingsRightSideListTile(production.code, datetimeFormatteryyyyMdHms.format(production.date), QString(),
            [this, production] { openDetail(production); }, false, corners, divider, true);
    });
    m_rows->setObjectName(QStringLiteral("productions"));
    // Index 3 places the rows after the new-production tile, the hint and the range filter.
    static_cast<QVBoxLayout*>(m_list->layout())->insertWidget(3, m_rows);
}

void SemiProcessedInWidget::showMode(int mode)
{
    // The list view is kept alive and shown again; the form and the detail are rebuilt from
    // scratch on each call.
    m_mode = mode;
    if (mode == list) {
        m_frame->showPage(m_listBar, m_list);
        return;
    }
    for (QWidget* old : {m_pageBar, m_page})
        if (old)
            old->deleteLater();
    // The old form's fields are going away, so the pointers to them are dropped before buildForm
    // makes new ones.
    m_total = nullptr;
    m_lineFields.clear();
    MySliverAppBarOptions bar {.onBackButtonTap = [this] { backToList(); }, .showBackButton = true};
    // The form takes the page title and the detail takes the production's code.
    m_pageBar = new MySliverAppBar(mode == form ? pageTitle : m_shown.code, bar);
    m_page = mode == form ? buildForm() : buildDetail();
    m_frame->showPage(m_pageBar, m_page);
}

void SemiProcessedInWidget::openForm()
{
    showMode(form);
}

void SemiProcessedInWidget::openDetail(const MakeTechnology& production)
{
    m_shown = production;
    showMode(detail);
}

void SemiProcessedInWidget::backToList()
{
    // Leaving the form discards the card and the employee lines, but keeps the total quantity and
    // its text, which only save clears.
    if (m_mode == form) {
        m_card.reset();
        m_body.items.clear();
        m_lineTexts.clear();
    }
    showMode(list);
}

void SemiProcessedInWidget::setTotal(double qty)
{
    m_body.qty = qty;
}

QWidget* SemiProcessedInWidget::formRow(QWidget* left, const QString& label, DecimalField* field) const
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->addWidget(left);
    layout->addStretch();
    if (!label.isEmpty())
        layout->addWidget(new MyText(label, TextStyle {.size = 14, .color = Styles::muted}));
    layout->addWidget(field);
    return row;
}

QWidget* SemiProcessedInWidget::buildForm()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("form"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(8);
    column->addWidget(tileGroup(QList<int> {0}, [this](int, const Corners& corners, bool) {
        // With no card, the tile's title asks for one. Once a card is chosen, its name becomes the
        // title and the prompt moves to the subtitle.
        auto* tile = new SettingsRightSideListTile(m_card ? m_card->name : chooseCardText, m_card ? chooseCardText : QString(),
            QString(), [this] {
                QCoro::Task<void> choose = chooseCard();
                Q_UNUSED(choose);
            },
            false, corners, false, true);
        tile->setObjectName(QStringLiteral("cardRow"));
        return tile;
    }));

    ButtonOptions add;
    add.title = QStringLiteral("Ажилтан нэмэх");
    add.key = QStringLiteral("addEmployee");
    add.fontColor = Qt::white;
    add.backgroundColor = Styles::accent;
    add.leadingIcon = Icons::person;
    add.leadingIconColor = Qt::white;
    auto* addButton = new Button([this] {
        QCoro::Task<void> adding = addEmployee();
        Q_UNUSED(adding);
    },
        add);
    // The field's value goes to m_body.qty and its raw text to m_totalText, so a rebuild restores
    // exactly what was typed; e.g. a half-typed "12." stays as it is.
    m_total = new DecimalField(QStringLiteral("Тоо, хэмжээ"), [this](double qty) { setTotal(qty); });
    m_total->setObjectName(QStringLiteral("total"));
    m_total->setText(m_totalText);
    connect(m_total->editor(), &QLineEdit::textChanged, this, [this](const QString& text) { m_totalText = text; });
    column->addWidget(formRow(addButton, QStringLiteral("Тоо, хэмжээ"), m_total));

    // Each field's lambdas capture index i, tying the field to the same slot in m_body.items and
    // m_lineTexts. These two lists stay equal in length because every path appends to them or
    // clears them together.
    for (qsizetype i = 0; i < m_body.items.size(); ++i) {
        const QString name = m_body.items.at(i).name;
        auto* field = new DecimalField(name, [this, i](double qty) { m_body.items[i].qty = qty; });
        field->setObjectName(QStringLiteral("line"));
        field->setText(m_lineTexts.value(i));
        connect(field->editor(), &QLineEdit::textChanged, this, [this, i](const QString& text) { m_lineTexts[i] = text; });
        m_lineFields.append(field);
        column->addWidget(formRow(new MyText(name, TextStyle {.size = 16, .color = Styles::dark}), QString(), field));
    }

    // Saving is offered only once a card is chosen, since the body's id comes from the card.
    if (m_card) {
        ButtonOptions o;
        o.titleKey = QStringLiteral("save");
        o.fontColor = Qt::white;
        o.backgroundColor = Styles::accent;
        o.mainAxisAlignment = MainAxisAlignment::center;
        o.mainAxisSize = MainAxisSize::max;
        auto* saveButton = new Button([this] {
            QCoro::Task<void> saving = save();
            Q_UNUSED(saving);
        },
            o);
        column->addWidget(padded(saveButton));
    }
    column->addStretch();
    return page;
}

QWidget* SemiProcessedInWidget::buildDetail() const
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("detail"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 8, 0, 0);
    auto* date = new MyText(datetimeFormatter.format(m_shown.date), TextStyle {.weight = 500, .size = 14, .color = Styles::muted});
    date->setObjectName(QStringLiteral("date"));
    column->addWidget(padded(date));
    // Each tile shows the employee id and, when present, the quantity; the tiles have no tap
    // action.
    column->addWidget(tileGroup(m_shown.items, [](const MakeTechnologyItem& item, const Corners& corners, bool divider) {
        return new SettingsRightSideListTile(item.employeeId, QString(), item.qty ? formatter.format(*item.qty) : QString(), {}, false,
            corners, divider, false);
    }));
    column->addStretch();
    return page;
}

// Loads the cards on every call and lets the user pick one. A fresh body is then started for that
// card, carrying over the typed total but no employee lines. It stops if the widget was deleted or
// if either step gives nothing. The form is redrawn only while it is still shown, since the user
// may have gone back during the awaits.
QCoro::Task<void> SemiProcessedInWidget::chooseCard()
{
    QPointer<SemiProcessedInWidget> self(this);
    std::function<QCoro::Task<MyResult>()> request = [] { return TechnologyCard::requestItems(); };
    const std::optional<QList<TechnologyCard>> cards = co_await showLoadingWithRecords(request, &MyResult::dataToTechnologyCards);
    if (!self || !cards)
        co_return;
    const std::optional<TechnologyCard> card = co_await TechnologyCardDialog::pick(*cards);
    if (!self || !card)
        co_return;
    m_card = card;
    m_body = MakeTechnologyBody {card->id, m_body.qty, {}};
    m_lineTexts.clear();
    if (m_mode == form)
        showMode(form);
}

// Fetches the employees once and caches them in m_employees for later adds. An employee already in
// the body is ignored, so each one appears at most once, starting with quantity 0 and an empty
// text.
QCoro::Task<void> SemiProcessedInWidget::addEmployee()
{
    QPointer<SemiProcessedInWidget> self(this);
    if (m_employees.isEmpty()) {
        std::function<QCoro::Task<MyResult>()> request = [] { return Employee::request(); };
        const std::optional<QList<Employee>> employees = co_await showLoadingWithRecords(request, &MyResult::dataToEmployees);
        if (!self || !employees)
            co_return;
        m_employees = *employees;
    }
    const std::optional<Employee> employee = co_await EmployeeDialog::pick(m_employees, false, Navigator::BackKey::closes);
    if (!self || !employee)
        co_return;
    const bool present = std::any_of(m_body.items.cbegin(), m_body.items.cend(),
        [&employee](const MakeTechnologyBodyEmployee& line) { return line.employeeId == employee->id; });
    if (present)
        co_return;
    m_body.items.append(MakeTechnologyBodyEmployee {employee->id, employee->name, 0});
    m_lineTexts.append(QString());
    if (m_mode == form)
        showMode(form);
}

// Posts a copy of the body, so edits made during the request do not change what is sent. If the
// request gives no result, the form stays as it was. On success, the lines, the total and their
// texts are cleared but the chosen card is kept. The list is then shown with a success dialog that
// is not awaited, and the list reloads.
QCoro::Task<void> SemiProcessedInWidget::save()
{
    QPointer<SemiProcessedInWidget> self(this);
    const MakeTechnologyBody body = m_body;
    std::function<QCoro::Task<MyResult>()> request = [body] { return MakeTechnology::requestCreate(body); };
    const std::optional<MyResult> saved = co_await showLoadingWithRequest(request);
    if (!self || !saved)
        co_return;
    m_body.items.clear();
    m_lineTexts.clear();
    m_body.qty = 0;
    m_totalText.clear();
    showMode(list);
    QCoro::Task<std::optional<QString>> shown = showInfoDialog(QString(), QStringLiteral("Амжилттай хадгаллаа"));
    Q_UNUSED(shown);
    co_await _refresh();
}

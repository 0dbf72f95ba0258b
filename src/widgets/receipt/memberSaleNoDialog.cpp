/*
 * Takes a seven-digit order number and fetches that order. open creates a shared slot, done fills
 * it through fetchSale, and the dialog closes with "found" only when the slot holds a readable
 * order, which open then returns.
 */
#include "widgets/receipt/memberSaleNoDialog.h"

#include "components/dialogs.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "core/utils.h"
#include "localizations/lang.h"

#include <QPointer>

// A null slot is replaced by an empty one of the dialog's own, so fetchSale always has somewhere
// to write.
MemberSaleNoDialog::MemberSaleNoDialog(std::shared_ptr<std::optional<MemberSale>> found, QWidget* parent)
    : KeypadDialog(500, std::nullopt, parent)
    , m_found(found ? std::move(found) : std::make_shared<std::optional<MemberSale>>())
    , m_number(u'*', 7)
    , m_display(new MyText(QString(),
          TextStyle {.weight = 500, .size = Utils::isMobile() ? 26.0 : 40.0, .color = Styles::cream, .letterSpacing = 6, .alignment = Qt::AlignHCenter}))
{
    setObjectName(QStringLiteral("MemberSaleNoDialog"));
    m_display->setObjectName(QStringLiteral("number"));
    const bool mobile = Utils::isMobile();
    addView(new MyText(Lang::get(QStringLiteral("order_no_hint")),
        TextStyle {.weight = 500, .size = mobile ? 20.0 : 30.0, .color = Styles::cream, .alignment = Qt::AlignHCenter}));
    addView(m_display);
    setKeys(digitKeys, NumberKeys::Grid {.width = 220, .columns = 3, .fontSize = mobile ? 16.0 : 30.0});
    redraw();
}

QCoro::Task<std::optional<MemberSale>> MemberSaleNoDialog::open()
{
    Navigator* navigator = Utils::navigatorKey();
    if (!navigator)
        co_return std::nullopt;
    auto found = std::make_shared<std::optional<MemberSale>>();
    const std::optional<QString> closed = co_await navigator->showDialog(new MemberSaleNoDialog(found), false, Navigator::BackKey::closes);
    // Cancel, the back key or a missing result all give something other than "found", so the slot
    // is not read.
    if (closed != QStringLiteral("found"))
        co_return std::nullopt;
    co_return *found;
}

void MemberSaleNoDialog::tapKey(const QString& label)
{
    m_number.tap(label);
    redraw();
}

void MemberSaleNoDialog::backspace()
{
    m_number.backspace();
    redraw();
}

void MemberSaleNoDialog::redraw()
{
    m_display->setText(m_number.text());
    // Done is enabled only once all seven digits are typed.
    setDoneEnabled(m_number.isComplete());
}

// The order of that number; a reply without a readable order fails.
static QCoro::Task<MyResult> fetchSale(QString no, std::shared_ptr<std::optional<MemberSale>> sale)
{
    MyResult result = co_await MemberSale::requestItemWithNo(no);
    if (!result.status)
        co_return result;
    *sale = result.dataToMemberSale();
    // The slot was written just above, so a reply that cannot be read leaves it empty and the
    // lookup fails.
    if (!*sale)
        co_return MyResult::error(QStringLiteral("The reply holds data that cannot be read"));
    co_return result;
}

QCoro::Task<void> MemberSaleNoDialog::tapDone()
{
    // m_fetching stops a second lookup while one is running.
    if (m_fetching || !m_number.isComplete())
        co_return;
    QPointer<MemberSaleNoDialog> self(this);
    m_fetching = true;
    // The number and the slot are captured by value, so the request needs nothing from the dialog
    // while it runs.
    std::function<QCoro::Task<MyResult>()> lookUp = [no = m_number.typed(), found = m_found] { return fetchSale(no, found); };
    const std::optional<MyResult> result = co_await showLoadingWithRequest(lookUp);
    if (!self)
        co_return;
    m_fetching = false;
    // A failed lookup keeps the dialog open with the number still typed, ready for another done.
    if (result)
        close(QStringLiteral("found"));
}

/*
 * Shows the branch held in Utils::branch as one card of rows inside a StockFrame page, loading it
 * after the first frame and on each refresh. Each load and each applied or rolled-back save
 * rebuilds the card through redraw. Hour and pick-up edits are written into Utils::branch at once
 * and sent with requestUpdate. A global serial and a per-field serial decide whether a reply is
 * applied or a failure is undone. The discount row asks for confirmation, then requests a voucher
 * and shows the reply.
 */
#include "crm/branchInfoWidget.h"

#include "backOffice/stockFrame.h"
#include "components/dialogs.h"
#include "components/firstFrame.h"
#include "components/mySliverAppBar.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "core/cornerRadii.h"
#include "core/formats.h"
#include "core/readableReply.h"
#include "core/screenSize.h"
#include "crm/branchInfoDurationListTile.h"
#include "crm/branchInfoListTile.h"
#include "crm/branchInfoSwitchListTile.h"
#include "models/giftcard.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// The white card with rounded corners that holds the rows.
class BranchCard : public QWidget
{
public:
    BranchCard()
    {
        setObjectName(QStringLiteral("card"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(roundedPath(rect(), Corners::all(8)), Qt::white);
    }
};

// An absent number yields empty text; a present one goes through the shared formatter.
QString numberOf(const std::optional<qint64>& value)
{
    return value ? formatter.format(double(*value)) : QString();
}

QString numberOf(const std::optional<double>& value)
{
    return value ? formatter.format(*value) : QString();
}

}

BranchInfoWidget::BranchInfoWidget(QWidget* parent)
    : QWidget(parent)
    , m_frame(new StockFrame([this] { return _refresh(); }))
    , m_page(new QWidget)
{
    setObjectName(QStringLiteral("BranchInfoWidget"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    auto* column = new QVBoxLayout(m_page);
    column->setContentsMargins(24, 24, 24, 24);
    column->addStretch();
    m_frame->showPage(new MySliverAppBar(QStringLiteral("Салбарын мэдээлэл")), m_page);
    // Drawing once here shows a branch already held in Utils::branch before the request returns;
    // with none loaded, the app bar stays hidden.
    redraw();
    loadAfterFirstFrame(this, [this] { return _refresh(); });
}

QCoro::Task<void> BranchInfoWidget::_refresh()
{
    QPointer<BranchInfoWidget> self(this);
    // The check given to readableReply requires the reply data to parse into a Branch.
    const std::function<QCoro::Task<MyResult>()> request = [] {
        return readableReply(Branch::requestBranchInMemberId(), [](const MyResult& r) { return r.dataToBranch().has_value(); });
    };
    const std::optional<MyResult> reply = co_await showLoadingWithRequest(request);
    if (!self || !reply)
        co_return;
    Utils::branch = *reply->dataToBranch();
    redraw();
}

void BranchInfoWidget::redraw()
{
    // The old card is deleted later rather than at once, because redraw runs synchronously from
    // the pick-up switch's own callback inside that card.
    if (m_card)
        m_card->deleteLater();
    m_card = nullptr;
    const bool loaded = Utils::branch.id.has_value();
    m_frame->findChild<MySliverAppBar*>()->setVisible(loaded);
    if (!loaded)
        return;
    m_card = buildCard();
    // Inserting at index 0 puts the card above the stretch added in the constructor, so it stays
    // at the top.
    static_cast<QVBoxLayout*>(m_page->layout())->insertWidget(0, m_card);
}

QWidget* BranchInfoWidget::buildCard()
{
    const Branch& b = Utils::branch;
    // Any salary type other than 1 adds the switch, two pick-up hours and three number rows, so 6
    // + 6 = 12 rows.
    const bool sales = b.salaryType != 1;
    const int count = sales ? 12 : 6;
    auto* card = new BranchCard;
    // Example: a 1440 wide screen gives 1440 * 5 / 9 - 32 = 768.
    const double width = getScreenWidth(Utils::navigatorKey()) * 5 / 9 - 32;
    card->setFixedWidth(int(width));
    int index = 0;
    const auto add = [&](QWidget* row) {
        row->setFixedWidth(int(width));
        card->layout()->addWidget(row);
        ++index;
    };
    // corners() is evaluated before add increments index, so each row gets corners for its own
    // position out of count.
    const auto corners = [&] { return Utils::settingListTileCorners(count, index); };
    const auto text = [&](const QString& label, const QString& value, bool divider = true, std::function<void()> onTap = {}) {
        add(new BranchInfoListTile(label, value, std::move(onTap), corners(), divider));
    };
    const auto hour = [&](const QString& label, Branch::Hour Branch::* field, const char* name) {
        add(new BranchInfoDurationListTile(label, b.*field, [this, field, name](std::chrono::microseconds typed) {
            setHour(field, typed, name);
        }, corners()));
    };
    text(QStringLiteral("Салбарын код"), b.code.value_or(QString()));
    text(QStringLiteral("Нэр"), b.name.value_or(QString()));
    hour(QStringLiteral("Нээх цаг"), &Branch::openHour, "openHour");
    hour(QStringLiteral("Хаах цаг"), &Branch::closedHour, "closedHour");
    if (sales) {
        auto* pickup = new BranchInfoSwitchListTile(b.isPickup.value_or(false), [this](bool wished) {
            QCoro::Task<void> run = save(&Branch::isPickup, std::optional<bool>(wished), "isPickup");
            Q_UNUSED(run);
        }, corners());
        pickup->toggle()->setAccessibleName(pickup->label()->text());
        add(pickup);
        hour(QStringLiteral("Авч явах нээх"), &Branch::pickupOpenHour, "pickupOpenHour");
        hour(QStringLiteral("Авч явах хаах"), &Branch::pickupClosedHour, "pickupClosedHour");
        text(QStringLiteral("Таних тэмдэг эхлэх"), numberOf(b.conusStartNo));
        text(QStringLiteral("Таних тэмдэг төгсөх"), numberOf(b.conusEndNo));
        text(QStringLiteral("Фонтны хувь"), numberOf(b.fundPercent));
    }
    // Type 0 reads as sales; every other value, 1 included, reads as product.
    text(QStringLiteral("Цалингийн төрөл"), b.salaryType == 0 ? QStringLiteral("Борлуулалт") : QStringLiteral("Бүтээгдэхүүн"), false);
    text(QStringLiteral("Хямдрал"), QStringLiteral("Хямдралын эрх үүсгэх"), false, [this] {
        QCoro::Task<void> run = createVoucher();
        Q_UNUSED(run);
    });
    return card;
}

void BranchInfoWidget::setHour(Branch::Hour Branch::* field, std::chrono::microseconds hour, const char* name)
{
    if (Utils::branch.*field == hour)
        return;
    QCoro::Task<void> run = save(field, Branch::Hour(hour), name);
    Q_UNUSED(run);
}

template <class T>
QCoro::Task<void> BranchInfoWidget::save(T Branch::* field, T value, const char* name)
{
    QPointer<BranchInfoWidget> self(this);
    const QString key = QString::fromLatin1(name);
    // serial numbers this save among all saves; m_fieldSave records it as the latest save for this
    // field.
    const int serial = ++m_saves;
    m_fieldSave.insert(key, serial);
    const T previous = Utils::branch.*field;
    Utils::branch.*field = value;
    const bool isSwitch = key == QLatin1String("isPickup");
    // Only the switch rebuilds the card here, so it shows the new state while the request runs.
    if (isSwitch)
        redraw();
    const MyResult reply = co_await Utils::branch.requestUpdate();
    if (!self)
        co_return;
    const std::optional<Branch> saved = reply.status ? reply.dataToBranch() : std::nullopt;
    if (saved) {
        // Only the newest save overall copies the server's branch. Example: saves 3 and 4 both
        // succeed; only the reply to 4 is applied.
        if (serial == m_saves) {
            Utils::branch = *saved;
            redraw();
        }
        co_return;
    }
    // A failure rolls back only if no later save touched this field. Example: openHour saves 5 and
    // then 6; when 5 fails, m_fieldSave holds 6, so the value stays.
    if (m_fieldSave.value(key) == serial) {
        Utils::branch.*field = previous;
        redraw();
    }
    // Only a failed switch save shows the server's message.
    if (isSwitch)
        co_await showInfoDialog(QString(), reply.message);
}

QCoro::Task<void> BranchInfoWidget::createVoucher()
{
    QPointer<BranchInfoWidget> self(this);
    const std::optional<QString> answer = co_await showYesNoDialog(QStringLiteral("Хямдралын эрх үүсгэх гэж байна"));
    // Any answer other than yes, a dismissed dialog included, cancels.
    if (!self || answer != QLatin1String("yes"))
        co_return;
    const std::function<QCoro::Task<MyResult>()> request = [] { return Giftcard::requestVoucherCreate(); };
    const std::optional<MyResult> reply = co_await showLoadingWithRequest(request);
    if (!self || !reply)
        co_return;
    co_await showInfoDialog(reply->message, dataText(*reply));
}

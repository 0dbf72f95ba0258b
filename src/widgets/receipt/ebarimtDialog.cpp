/*
 * Runs the e-receipt type dialog. selectSegment sets m_type and the app-wide bill type, showKeys
 * picks letter or digit keys and the pad width, and redraw shows the chosen masked number with
 * those keys, or no keys for types without a number. tapNext closes at once when there is no
 * number; otherwise it checks the number through EbarimtRegiserCheck, asks the user to confirm the
 * name found, and only then stores the number and name in Utils.
 */
#include "widgets/receipt/ebarimtDialog.h"

#include "components/dialogs.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "components/segmentedControl.h"
#include "core/appValues.h"
#include "core/spacing.h"
#include "core/utils.h"
#include "localizations/lang.h"
#include "models/ebarimtRegiserCheck.h"

#include <QPointer>

const QStringList EbarimtDialog::letterKeys = {"а", "б", "в", "г", "д", "е", "ё", "ж", "з", "и", "й", "к", "л", "м", "н", "о", "ө", "п",
    "р", "с", "т", "у", "ү", "ф", "х", "ц", "ч", "ш", "щ", "ъ", "ы", "ь", "э", "ю", "я", "backspace"};

static int digitPadWidth()
{
    return Utils::isMobile() ? 180 : 300;
}

static int letterPadWidth()
{
    return Utils::isMobile() ? 290 : 440;
}

static QStringList segmentLabels()
{
    QStringList labels = {Lang::get(QStringLiteral("citizen")), Lang::get(QStringLiteral("company")), Lang::get(QStringLiteral("individual"))};
    // Only desktops get the fourth label, so mobile never offers the segment that selectSegment
    // rejects there.
    if (!Utils::isMobile())
        labels.append(QStringLiteral("Foreign"));
    return labels;
}

EbarimtDialog::EbarimtDialog(std::optional<QString>, QWidget* parent)
    : KeypadDialog(600, QStringLiteral("cancel"), parent)
    , m_company(u'*', 7)
    , m_individual(u'*', 10)
    , m_keyList(digitKeys)
    , m_keypadWidth(180)
    , m_segments(new SegmentedControl(segmentLabels(), Utils::isMobile() ? 12 : 18, [this](int index) { selectSegment(index); }))
    , m_display(new MyText(QString(),
          TextStyle {.weight = 500, .size = Utils::isMobile() ? 26.0 : 40.0, .color = Styles::cream, .letterSpacing = 6, .alignment = Qt::AlignHCenter}))
{
    setObjectName(QStringLiteral("EbarimtDialog"));
    // These match the initial type, so a dialog cancelled right away leaves bill type 1 and no
    // customer number from an earlier one.
    Utils::posApiBillType = 1;
    Utils::posApiCustomerNo.clear();
    const bool mobile = Utils::isMobile();
    addView(new MyText(Lang::get(QStringLiteral("choose_ebarimt_type")),
        TextStyle {.weight = 500, .size = mobile ? 20.0 : 30.0, .color = Styles::cream, .alignment = Qt::AlignHCenter}));
    m_segments->setContentsMargins(16, 0, 16, 0);
    addView(m_segments);
    m_display->setObjectName(QStringLiteral("number"));
    addView(m_display);
    // Done starts enabled because the initial type needs no number.
    setDoneEnabled(true);
    redraw();
}

QCoro::Task<std::optional<QString>> EbarimtDialog::open(std::optional<QString> title)
{
    Navigator* navigator = Utils::navigatorKey();
    if (!navigator)
        co_return std::nullopt;
    co_return co_await navigator->showDialog(new EbarimtDialog(std::move(title)), false, Navigator::BackKey::closes);
}

void EbarimtDialog::selectSegment(int index)
{
    // Out-of-range indexes and foreign on mobile are ignored, which leaves the type, bill type and
    // keys unchanged.
    if (index < 0 || index >= ebarimtTypeCount || (index == int(EbarimtType::foreign) && Utils::isMobile()))
        return;
    m_type = EbarimtType(index);
    m_segments->select(index);
    Utils::posApiBillType = ebarimtBillType(m_type);
    showKeys();
    // Each number keeps its typed characters across switches, so done is enabled at once when the
    // chosen number is already complete; types without a number always allow done.
    setDoneEnabled(!hasNumber() || number().isComplete());
    redraw();
}

void EbarimtDialog::showKeys()
{
    // Letters show only for the first two characters of an individual's number; after two letters
    // are typed, the pad turns to digits.
    const bool letters = m_type == EbarimtType::vatPerson && m_individual.typedLength() < 2;
    m_keyList = letters ? letterKeys : digitKeys;
    // A window narrower than the pad leaves it a margin of flex2 a side.
    m_keypadWidth = qMin(letters ? letterPadWidth() : digitPadWidth(), width() - 2 * int(flex2));
}

void EbarimtDialog::tapKey(const QString& label)
{
    // A label that is not on the current pad is ignored, for example a digit while the letters
    // show.
    if (!hasNumber() || !m_keyList.contains(label))
        return;
    // The letter keys are lower case, but an individual's number stores its letters in upper case.
    number().tap(m_type == EbarimtType::vatPerson ? label.toUpper() : label);
    showKeys();
    setDoneEnabled(number().isComplete());
    redraw();
}

void EbarimtDialog::backspace()
{
    if (!hasNumber() || !number().backspace())
        return;
    showKeys();
    // Removing any character makes the number incomplete, so done is disabled without asking.
    setDoneEnabled(false);
    redraw();
}

void EbarimtDialog::redraw()
{
    const bool typing = hasNumber();
    setDoneTitle(Lang::get(typing ? QStringLiteral("check") : QStringLiteral("next")));
    m_display->setVisible(typing);
    if (!typing) {
        removeKeys();
        return;
    }
    m_display->setText(number().text());
    // A list of more than 12 keys, such as the 36 letter keys, gets six columns; the others get
    // three.
    setKeys(m_keyList, NumberKeys::Grid {.width = m_keypadWidth, .columns = m_keyList.size() > 12 ? 6 : 3});
}

QCoro::Task<void> EbarimtDialog::tapNext()
{
    if (!hasNumber()) {
        // No earlier company's name may travel with a citizen's or foreigner's receipt.
        Utils::posApiCustomerName.clear();
        close(QStringLiteral("success"));
        co_return;
    }
    // m_checking blocks a second check while one is pending or while a dialog it opened is still
    // showing.
    if (m_checking || !number().isComplete())
        co_return;
    // The dialog can be closed during any await, so self is tested before any member is touched
    // afterwards.
    QPointer<EbarimtDialog> self(this);
    m_checking = true;
    const QString regno = number().typed();
    const QString typeKey = m_type == EbarimtType::company ? QStringLiteral("company") : QStringLiteral("individual");
    co_await showLoadingDialog();
    const EbarimtRegiserCheck check = co_await EbarimtRegiserCheck::request(regno);
    co_await closeLoadingDialog();
    if (!self)
        co_return;
    if (!check.found) {
        co_await showInfoDialog(QString(), Lang::get(QStringLiteral("not_found_vat_payer")), Lang::get(QStringLiteral("close")));
        // Cleared so that the user can correct the number and check again.
        if (self)
            m_checking = false;
        co_return;
    }
    const std::optional<QString> answer = co_await showYesNoDialog(Lang::get(typeKey),
        Lang::get(QStringLiteral("name")) + QStringLiteral(": ") + check.name, Lang::get(QStringLiteral("continue")),
        Lang::get(QStringLiteral("back")));
    if (!self)
        co_return;
    m_checking = false;
    // Any answer other than yes, including a dismissed dialog, returns to editing with nothing
    // stored.
    if (answer != QStringLiteral("yes"))
        co_return;
    // The number and name are written only after confirmation, just before closing.
    Utils::posApiCustomerNo = regno;
    Utils::posApiCustomerName = check.name;
    close(QStringLiteral("success"));
}

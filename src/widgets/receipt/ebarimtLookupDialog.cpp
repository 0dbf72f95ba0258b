/*
 * Collects eight digits for the quick-registration lookup. Key taps fill m_input, which holds the
 * star mask while empty, and the eighth digit starts lookUp at once. A found profile closes this
 * dialog and opens the validation dialog with the profile's login name, its e-mail and this
 * dialog's QR data.
 */
#include "widgets/receipt/ebarimtLookupDialog.h"

#include "components/dialogs.h"
#include "components/keypadDialog.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "components/numberKeys.h"
#include "components/segmentedSwitch.h"
#include "core/jsonFields.h"
#include "core/utils.h"
#include "localizations/lang.h"
#include "models/member.h"
#include "widgets/receipt/ebarimtValidationDialog.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

EbarimtLookupDialog::EbarimtLookupDialog(int mode, QString qrData, std::function<void(int)> onModeChanged, QWidget* parent)
    : QWidget(parent)
    , m_mode(mode)
    , m_qrData(std::move(qrData))
    , m_onModeChanged(std::move(onModeChanged))
    , m_display(new MyText(QString(),
          TextStyle { .weight = 700, .size = Utils::isMobile() ? 26.0 : 40.0, .color = Styles::cream, .alignment = Qt::AlignHCenter }))
{
    setObjectName(QStringLiteral("EbarimtLookupDialog"));
    setFixedWidth(300);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 24, 16, 16);
    column->setSpacing(16);
    column->addWidget(new SegmentedSwitch(Lang::get(QStringLiteral("by_phone")), Lang::get(QStringLiteral("by_login_number")), m_mode,
        [this](int index) { selectMode(index); }));
    m_display->setObjectName(QStringLiteral("number"));
    column->addWidget(m_display);
    // Uses KeypadDialog's digit key list; tapKey ignores a "." label.
    column->addWidget(new NumberKeys(KeypadDialog::digitKeys, NumberKeys::Grid { .width = 268, .columns = 3 },
                          [this](const QString& label) { tapKey(label); }, [this] { backspace(); }),
        0, Qt::AlignHCenter);
    showInput();
}

void EbarimtLookupDialog::selectMode(int mode)
{
    m_mode = mode;
    // The callback lets the caller remember the mode; switching mode also clears what was typed.
    if (m_onModeChanged)
        m_onModeChanged(mode);
    m_input = emptyInput;
    showInput();
}

void EbarimtLookupDialog::tapKey(const QString& label)
{
    if (label == QLatin1String("."))
        return;
    // The first digit replaces the mask.
    if (m_input == emptyInput)
        m_input.clear();
    if (m_input.size() < inputLength)
        m_input.append(label);
    showInput();
    // The lookup's task is not awaited here, so tapKey returns at once.
    if (m_input.size() == inputLength)
        lookUp();
}

void EbarimtLookupDialog::backspace()
{
    if (m_input.isEmpty() || m_input == emptyInput)
        return;
    m_input.chop(1);
    if (m_input.isEmpty())
        m_input = emptyInput;
    showInput();
}

void EbarimtLookupDialog::showInput()
{
    m_display->setText(m_input);
}

QCoro::Task<void> EbarimtLookupDialog::lookUp()
{
    QPointer<EbarimtLookupDialog> self(this);
    const bool byLogin = m_mode == 1;
    // The number is copied into the request, so later typing cannot change it. By login it goes as
    // the first argument with an empty second; by phone it is the other way round.
    std::function<QCoro::Task<MyResult>()> request = [byLogin, number = m_input] {
        return Member::ebarimtGetProfileValue(byLogin ? number : QString(), byLogin ? QString() : number);
    };
    const std::optional<MyResult> found = co_await showLoadingWithRequest(request);
    // Nothing happens when the request gives no result or when the dialog is gone meanwhile.
    if (!self || !found)
        co_return;
    // Kept in a local before the route closes, so nothing of this dialog is read afterwards.
    const QString qrData = m_qrData;
    Utils::navigatorKey()->closeRouteOf(this);
    // A reply without data becomes an empty object, so both fields come back as JsonFields'
    // default.
    const Json profile = found->data.value_or(Json::object());
    JsonFields fields(profile);
    const QString loginName = fields.text("loginName");
    const QString email = fields.text("email");
    EbarimtValidationDialog::open(loginName, email, qrData);
}

void EbarimtLookupDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A dark card with 16-pixel rounded corners covering the whole widget.
    painter.fillPath(roundedPath(rect(), Corners::all(16)), Styles::dark);
}

/*
 * Shows the looked-up login name and e-mail for confirmation. Agree sends an approval that pairs
 * this login, as the customer number, with the stored QR data, then closes the dialog and reports
 * success. The e-mail is only displayed; only the login name and QR data are kept.
 */
#include "widgets/receipt/ebarimtValidationDialog.h"

#include "components/button.h"
#include "components/dialogs.h"
#include "components/myIconButton.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "core/screenSize.h"
#include "localizations/lang.h"
#include "models/ebarimt.h"
#include "models/member.h"
#include "platform/platform.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

// The value keeps its width; the label wraps in the room left.
static QHBoxLayout* valueRow(const QString& label, const QString& value, const QString& name)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new MyText(label, TextStyle { .size = 14, .color = Styles::dark }), 1);
    auto* shown = new MyText(value, TextStyle { .weight = 700, .size = 14, .color = Styles::dark, .alignment = Qt::AlignRight });
    shown->setObjectName(name);
    row->addWidget(shown);
    return row;
}

EbarimtValidationDialog::EbarimtValidationDialog(QString loginName, QString email, QString qrData, QWidget* parent)
    : QWidget(parent)
    , m_loginName(std::move(loginName))
    , m_qrData(std::move(qrData))
{
    setObjectName(QStringLiteral("EbarimtValidationDialog"));
    const bool windows = Platform::current() == PlatformKind::windows;
    const int screen = getScreenWidth(Utils::navigatorKey());
    // The width is a quarter of the navigator's screen width on Windows and a fifth elsewhere, but
    // never under 260; a 1280 screen gives 320 on Windows and 260 elsewhere.
    setFixedWidth(qMax(260, windows ? screen / 4 : screen / 5));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new MyText(Lang::get(QStringLiteral("validate")), TextStyle { .weight = 700, .size = windows ? 20.0 : 16.0, .color = Styles::dark }), 1);
    // The close icon removes only this dialog's route.
    auto* close = new MyIconButton(Icons::close, IconButtonLook { .backgroundColor = Qt::transparent, .iconColor = Styles::dark, .key = QStringLiteral("close"),
        .onTap = [this] { Utils::navigatorKey()->closeRouteOf(this); }, .padding = QMargins(4, 4, 4, 4) });
    close->setAccessibleName(Lang::get(QStringLiteral("close")));
    titleRow->addWidget(close);
    column->addLayout(titleRow);
    column->addWidget(new MyText(QStringLiteral("Та өөрийн мэдээллээ сайтар шалгаж зөвшөөрөх товчыг дарна уу"), TextStyle { .size = 14, .color = Styles::dark }));
    column->addLayout(valueRow(QStringLiteral("И-баримтын дугаар:"), m_loginName, QStringLiteral("loginName")));
    column->addLayout(valueRow(QStringLiteral("И-мэйл:"), email, QStringLiteral("email")));
    // The lambda drops agree's task, so the button does not wait for the request.
    column->addWidget(new Button([this] { agree(); },
        ButtonOptions { .backgroundColor = Styles::accent, .fontColor = Qt::white, .fontWeight = 500, .key = QStringLiteral("agree"),
            .mainAxisAlignment = MainAxisAlignment::center, .mainAxisSize = MainAxisSize::max, .title = Lang::get(QStringLiteral("agree")) }));
}

EbarimtValidationDialog* EbarimtValidationDialog::open(QString loginName, QString email, QString qrData)
{
    Navigator* navigator = Utils::navigatorKey();
    if (!navigator)
        return nullptr;
    auto* dialog = new EbarimtValidationDialog(std::move(loginName), std::move(email), std::move(qrData));
    // The task is not awaited, so open returns the dialog without waiting for it to close; with no
    // navigator it returns nullptr.
    QCoro::Task<Navigator::Result> shown = navigator->showDialog(dialog, true);
    Q_UNUSED(shown);
    return dialog;
}

QCoro::Task<void> EbarimtValidationDialog::agree()
{
    // The guard skips everything after the request if the dialog was closed meanwhile, for example
    // by its close icon.
    QPointer<EbarimtValidationDialog> self(this);
    Ebarimt body;
    body.customerNo = m_loginName;
    body.qrData = m_qrData;
    // The body is copied into the request, so the request does not depend on this dialog.
    std::function<QCoro::Task<MyResult>()> request = [body] { return Member::ebarimtApproveQr(body); };
    const std::optional<MyResult> approved = co_await showLoadingWithRequest(request);
    // With no result the dialog stays open, so agree can be tapped again.
    if (!self || !approved)
        co_return;
    Utils::navigatorKey()->closeRouteOf(this);
    // Success is reported after the route is closed, and no member is read after that.
    co_await showInfoDialog(Lang::get(QStringLiteral("success")), Lang::get(QStringLiteral("e-barimt-registered")));
}

void EbarimtValidationDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A white card with 12-pixel rounded corners.
    painter.fillPath(roundedPath(rect(), Corners::all(12)), Qt::white);
}

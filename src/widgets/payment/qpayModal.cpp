/*
 * Shows a QPay invoice as a bottom sheet and builds that sheet. qpayModal registers the sheet with
 * PaymentHub as its payment overlay, then waits on a sheet that is not dismissible but that the
 * back key closes. The sheet's height is fixed from the number of bank links. Its header, on
 * phones, switches between the link list and the QR code, and each switch rebuilds both header and
 * body. The sheet also closes itself once the order is settled.
 */
#include "widgets/payment/qpayModal.h"

#include "components/button.h"
#include "components/fingerScroll.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "components/qrCodeView.h"
#include "core/screenSize.h"
#include "core/spacing.h"
#include "core/utils.h"
#include "platform/urlLauncher.h"
#include "providers/paymentHub.h"
#include "widgets/payment/modalHeaderQpay.h"
#include "widgets/payment/qpayUrlListTile.h"
#include "widgets/payment/settledCloser.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

static constexpr int qpayRowHeight = 56;

QCoro::Task<void> qpayModal(Qpay qpay)
{
    Navigator* navigator = Utils::navigatorKey();
    // Without a navigator no sheet is built or shown, and the task completes at once.
    if (!navigator)
        co_return;
    auto* sheet = new QpaySheet(std::move(qpay));
    PaymentHub::instance().setPaymentOverlay(sheet);
    co_await navigator->showBottomSheet(sheet,
        Navigator::SheetOptions { .dismissible = false, .backKey = Navigator::BackKey::closes, .background = Qt::transparent, .topRadius = 16 });
}

double QpaySheet::initialSize(qsizetype links, int screenHeight)
{
    // qMax keeps the divisor at 1 or more. Example: height 800 with 3 links gives (40 + 56 + 168)
    // / 800 = 0.33, while 20 links would give over 1 and are capped at 0.95.
    const double height = qMax(1, screenHeight);
    return qMin(0.95, (0.05 * height + qpayRowHeight + qpayRowHeight * double(links)) / height);
}

QpaySheet::QpaySheet(Qpay qpay, QWidget* parent)
    : QWidget(parent)
    , m_qpay(std::move(qpay))
    , m_showQr(!Utils::isMobile())
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("QpaySheet"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    const int screen = getScreenHeight(Utils::navigatorKey());
    // The height is fixed once here and is not changed when the sheet switches to the QR code.
    setFixedHeight(int(initialSize(m_qpay.urls.size(), screen) * screen));
    closeOnceSettled(this);
    redraw();
}

void QpaySheet::toggle()
{
    if (!Utils::isMobile())
        return;
    m_showQr = !m_showQr;
    redraw();
}

void QpaySheet::redraw()
{
    // The header is deleted and rebuilt on every redraw, so its label always names the view a tap
    // would switch to.
    delete m_header;
    m_header = new ModalHeaderQpay(QStringLiteral("Qpay төлөлт"), m_showQr ? QStringLiteral("Интернэт банк") : QStringLiteral("Qr-р уншуулах"),
        [this] { QTimer::singleShot(0, this, &QpaySheet::toggle); },
        [this] {
            if (Navigator* navigator = Utils::navigatorKey())
                navigator->closeRouteOf(this);
        });
    // Inserting at index 0 keeps the new header above the body.
    m_layout->insertWidget(0, m_header);
    if (m_body)
        m_body->deleteLater();
    m_body = m_showQr ? buildQr() : buildLinks();
    m_layout->addWidget(m_body, 1);
}

QWidget* QpaySheet::buildLinks() const
{
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const QpayUrl& url : m_qpay.urls) {
        rows->addWidget(new QpayUrlListTile(url, [link = url.link] {
            // The launch result is ignored, and a link that fails to open shows nothing.
            QCoro::Task<bool> launched = Utils::launchURL(link);
            Q_UNUSED(launched);
        }));
    }
    rows->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("bankLinks"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(list);
    followFinger(scroll);
    return scroll;
}

QWidget* QpaySheet::buildQr() const
{
    const QSize screen = ScreenSize::size(Utils::navigatorKey());
    // Landscape uses height / 3.5 and portrait uses width / 2.5: 1920x1080 gives 308, and 400x800
    // gives 160.
    const int side = int(screen.width() > screen.height() ? screen.height() / 3.5 : screen.width() / 2.5);
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(int(flex2), int(flex2), int(flex2), int(flex2));
    column->addWidget(new MyText(QStringLiteral("Доор байрлах QR кодыг интернэт банкны апп-р уншуулна уу"),
        TextStyle { .size = 14, .color = Styles::dark, .alignment = Qt::AlignCenter }));
    column->addWidget(new QrCodeView(m_qpay.qrText, side), 0, Qt::AlignHCenter);
    column->addStretch(1);
    return box;
}

void QpaySheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Only the top corners are rounded; the bottom edge is square.
    painter.fillPath(roundedPath(rect(), Corners::top(16)), Qt::white);
}

/*
 * Reads a table's QR code from the camera, or from a picture file where no camera exists. Each
 * Camera frame goes to showFrame, which keeps it for painting and feeds it to the scanner. The
 * scanner's scanned signal reaches onScan, which accepts only text of TableQr::length and closes
 * this page's navigator route with that text. m_done stops any further frames and scans after
 * success or close. The routesChanged hook closes the scanner and stops the camera once the page
 * has left the navigator.
 */
#include "tab1/qrReadWidget.h"

#include "components/button.h"
#include "components/dialogs.h"
#include "components/myIconButton.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "components/pageAppBar.h"
#include "core/tableQr.h"
#include "localizations/lang.h"
#include "platform/camera.h"
#include "platform/codeScanner.h"
#include "platform/haptics.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <QVideoFrame>

namespace {

// Both corner controls share this look: a white icon of size 36 on a transparent ground, with the
// key taken from the given name.
IconButtonLook controlLook(const char* key, std::function<void()> onTap)
{
    IconButtonLook look;
    look.backgroundColor = Qt::transparent;
    look.iconColor = Qt::white;
    look.iconSize = 36;
    look.key = QString::fromLatin1(key);
    look.onTap = std::move(onTap);
    return look;
}

}

QrReadWidget::QrReadWidget(CodeScanner* scanner, QWidget* parent)
    : QWidget(parent)
    , m_scanner(scanner ? scanner : new CodeScanner)
    , m_status(new MyText(QString(), TextStyle { .size = 16, .color = Qt::white, .alignment = Qt::AlignCenter }))
{
    setObjectName(QStringLiteral("QrReadWidget"));
    setAccessibleName(Lang::get(QStringLiteral("scan_table_qr_code")));
    m_scanner->setParent(this);
    m_status->setObjectName(QStringLiteral("qrStatus"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new PageAppBar(Lang::get(QStringLiteral("scan_table_qr_code"))));
    column->addSpacing(16);
    column->addWidget(m_status);
    column->addStretch();
    column->addWidget(controls());
    connect(m_scanner, &CodeScanner::scanned, this, &QrReadWidget::onScan);
    // Each route change rechecks whether this page is still open.
    if (Navigator* navigator = Utils::navigatorKey())
        connect(navigator, &Navigator::routesChanged, this, [this, navigator] { stopOnceClosed(navigator); });
    // Opened once the page is up, so the notice lands over it.
    QTimer::singleShot(0, this, &QrReadWidget::startCamera);
}

QrReadWidget::~QrReadWidget()
{
    m_scanner->close();
}

void QrReadWidget::stopOnceClosed(Navigator* navigator)
{
    // Frames may still arrive between the page's close and its deletion.
    if (navigator->isOpen(this))
        m_opened = true;
    if (!m_opened || m_scanner->isClosed() || navigator->isOpen(this))
        return;
    // Closing is done once: after the scanner has closed, later route changes return early.
    m_done = true;
    m_scanner->close();
    if (m_camera)
        m_camera->stop();
}

QWidget* QrReadWidget::controls()
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(16, 16, 16, 24);
    m_torchButton = new MyIconButton(Icons::torchOff, controlLook("torch", [this] { toggleTorch(); }));
    m_torchButton->setObjectName(QStringLiteral("torch"));
    row->addWidget(m_torchButton);
    row->addStretch();
    // The picture button appears only without a camera; the torch and flip buttons are always
    // added.
    if (!Camera::isAvailable()) {
        ButtonOptions pick;
        pick.titleKey = QStringLiteral("choose_picture");
        pick.leadingIcon = Icons::gallery;
        pick.leadingIconColor = Qt::white;
        pick.fontColor = Qt::white;
        pick.backgroundColor = Styles::accent;
        pick.borderRadius = 8;
        auto* button = new Button([this] { scanPictureFile(); }, pick);
        button->setObjectName(QStringLiteral("choose_picture"));
        row->addWidget(button);
        row->addStretch();
    }
    auto* flip = new MyIconButton(Icons::flipCamera, controlLook("flip_camera", [this] { flipCamera(); }));
    flip->setObjectName(QStringLiteral("flip_camera"));
    row->addWidget(flip);
    return box;
}

QString QrReadWidget::status() const
{
    return m_status->text();
}

void QrReadWidget::startCamera()
{
    if (!Camera::isAvailable())
        return;
    m_camera = std::make_unique<Camera>();
    connect(m_camera.get(), &Camera::frame, this, &QrReadWidget::showFrame);
    // When start() fails, the camera is dropped and m_ready stays false, so the torch and flip
    // buttons only give haptic feedback.
    if (!m_camera->start()) {
        m_camera.reset();
        showInfoDialog(QString(), QStringLiteral("Permission denied"));
        return;
    }
    m_ready = true;
    m_scanner->pause();
    m_scanner->resume();
}

void QrReadWidget::showFrame(const QVideoFrame& frame)
{
    // After success or close, arriving frames are dropped without being painted or scanned.
    if (m_done)
        return;
    // The converted image is both repainted behind the veil and handed to the scanner.
    m_frame = frame.toImage();
    m_scanner->frame(m_frame);
    update();
}

void QrReadWidget::onScan(const QString& text)
{
    // Empty text is ignored without changing the status line.
    if (m_done || text.isEmpty())
        return;
    // Text of any other length shows the invalid-code status, and scanning goes on.
    if (text.size() != TableQr::length) {
        m_status->setText(Lang::get(QStringLiteral("invalid_QR_code")));
        return;
    }
    // Set before the route closes, so frames still in flight are ignored.
    m_done = true;
    m_scanner->pause();
    if (Navigator* navigator = Utils::navigatorKey())
        navigator->closeRouteOf(this, text);
}

void QrReadWidget::toggleTorch()
{
    // The haptic click comes before the readiness check, so a tap is felt even without a camera.
    Haptics::instance().feedback(Haptics::Kind::selectionClick);
    if (!m_ready)
        return;
    m_torch = !m_torch;
    m_camera->setTorch(m_torch);
    m_torchButton->leadingView()->setIcon(m_torch ? Icons::torchOn : Icons::torchOff);
}

void QrReadWidget::flipCamera()
{
    Haptics::instance().feedback(Haptics::Kind::selectionClick);
    if (m_ready)
        m_camera->flip();
}

QCoro::Task<void> QrReadWidget::scanPictureFile()
{
    // The page can be closed and deleted while the file is being scanned; the guard drops the
    // result in that case.
    const QPointer<QrReadWidget> self(this);
    const std::optional<QString> text = co_await m_scanner->scanPictureFile();
    if (self && text)
        onScan(*text);
}

void QrReadWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::black);
    if (!m_frame.isNull()) {
        // The frame is scaled to cover the whole widget and centred, so its overflow falls off the
        // edges. A 640x480 frame in a 400x800 widget becomes 1067x800 at x = -333.
        const QSize covered = m_frame.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRect(QPoint((width() - covered.width()) / 2, (height() - covered.height()) / 2), covered), m_frame);
    }
    const QRectF window((width() - scanWindow) / 2.0, (height() - scanWindow) / 2.0, scanWindow, scanWindow);
    QPainterPath veil;
    veil.addRect(rect());
    QPainterPath hole;
    hole.addRoundedRect(window, 12, 12);
    // Everything outside the rounded scan window is dimmed with half-transparent black, and the
    // window is then outlined in the accent colour.
    painter.fillPath(veil.subtracted(hole), QColor(0, 0, 0, 128));
    painter.setPen(QPen(Styles::accent, 4));
    painter.drawRoundedRect(window, 12, 12);
}

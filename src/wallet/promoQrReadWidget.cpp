/*
 * Reads a gift card's QR code from the camera, or from a picked picture when no camera is
 * available, and pops the page with the first non-empty text. The first show starts the camera,
 * whose frames go both to the ScanFrame view and to the scanner. The scanner's scanned signal and
 * a picked picture both end in onScanned, and m_closing limits that to one pop.
 */
#include "wallet/promoQrReadWidget.h"

#include "components/myIconButton.h"
#include "components/iconView.h"
#include "components/navigator.h"
#include "components/pageAppBar.h"
#include "platform/camera.h"
#include "platform/codeScanner.h"
#include "wallet/scanFrame.h"

#include <QTimer>
#include <QVBoxLayout>
#include <QVideoFrame>


// Readers hear the translation of the key.
static MyIconButton* overlayButton(Icon icon, const char* key, std::function<void()> onTap)
{
    // Buttons start inactive; onQRViewCreated marks them active once the camera has started.
    return new MyIconButton(icon,
        IconButtonLook { .iconColor = Qt::white, .isActive = false, .key = QString::fromLatin1(key), .onTap = std::move(onTap) });
}

static Button* makePickAgainButton(std::function<void()> onTap)
{
    ButtonOptions o;
    o.backgroundColor = Styles::accent;
    o.fontColor = Qt::white;
    o.mainAxisAlignment = MainAxisAlignment::center;
    o.titleKey = QStringLiteral("choose_picture");
    auto* button = new Button(std::move(onTap), o);
    // Hidden until a picked picture yields no text.
    button->hide();
    return button;
}

PromoQrReadWidget::PromoQrReadWidget(CodeScanner* scanner, QWidget* parent)
    : QWidget(parent)
    , m_scanner(scanner ? scanner : new CodeScanner)
    , m_view(new ScanFrame)
    , m_flip(overlayButton(Icons::flipCamera, "flip_camera", [this] { m_camera->flip(); }))
    , m_torch(overlayButton(Icons::torchOff, "torch", [this] { toggleTorch(); }))
    , m_pickAgain(makePickAgainButton([this] { pickPicture(); }))
{
    setObjectName(QStringLiteral("PromoQrReadWidget"));
    // Parenting makes the widget delete the scanner, whether it was passed in or created here.
    m_scanner->setParent(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new PageAppBar(QString(), PageAppBarOptions { .titleKey = QStringLiteral("scan_giftcard_qr_code") }));
    layout->addWidget(m_view, 1);
    // The overlay layout belongs to the view, so the buttons sit over the camera picture.
    auto* overlay = new QVBoxLayout(m_view);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_flip, 0, Qt::AlignTop);
    buttons->addStretch(1);
    buttons->addWidget(m_torch, 0, Qt::AlignTop);
    overlay->addLayout(buttons);
    overlay->addStretch(1);
    overlay->addWidget(m_pickAgain, 0, Qt::AlignHCenter);
    connect(m_scanner, &CodeScanner::scanned, this, &PromoQrReadWidget::onScanned);
}

PromoQrReadWidget::~PromoQrReadWidget() { release(); }

void PromoQrReadWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // std::exchange returns the old flag, so only the first show sets up the camera or the picker.
    if (std::exchange(m_shown, true))
        return;
    if (!Camera::isAvailable()) {
        // The picker opens from a zero-delay timer, after the show event has returned.
        QTimer::singleShot(0, this, [this] { pickPicture(); });
        return;
    }
    m_camera = new Camera(this);
    connect(m_camera, &Camera::frame, this, [this](const QVideoFrame& frame) {
        const QImage picture = frame.toImage();
        m_view->setPicture(picture);
        m_scanner->frame(picture);
    });
    // When start fails, m_ready stays false and the buttons stay inactive.
    if (m_camera->start())
        onQRViewCreated();
}

// A picture of the code instead of the camera; after a pick that reads
// nothing the user may pick again.
QCoro::Task<void> PromoQrReadWidget::pickPicture()
{
    // The widget may be deleted while the picker is open; the guard is checked after resuming.
    QPointer<PromoQrReadWidget> self(this);
    m_pickAgain->hide();
    const std::optional<QString> text = co_await m_scanner->scanPictureFile();
    if (!self || m_closing)
        co_return;
    // No result and an empty text both offer another pick.
    if (text && !text->isEmpty())
        onScanned(*text);
    else
        m_pickAgain->show();
}

void PromoQrReadWidget::onQRViewCreated()
{
    m_ready = true;
    m_flip->setActive(true);
    m_torch->setActive(m_camera->hasTorch());
}

void PromoQrReadWidget::onScanned(const QString& text)
{
    if (text.isEmpty() || m_closing)
        return;
    m_closing = true;
    m_scanner->pause();
    // The text becomes the result of the page's push, which WalletWidget::deposit awaits.
    Utils::navigatorKey()->pop(text);
}

void PromoQrReadWidget::toggleTorch()
{
    m_torchOn = !m_torchOn;
    m_camera->setTorch(m_torchOn);
    m_torch->leadingView()->setIcon(m_torchOn ? Icons::torchOn : Icons::torchOff);
}

void PromoQrReadWidget::release()
{
    m_scanner->close();
    if (m_camera)
        m_camera->stop();
}

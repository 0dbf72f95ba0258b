/*
 * Encodes the text once, when the view is built, into a one-bit image holding one pixel per
 * module, using libqrencode. Each paint draws the dark modules as black squares on a white square.
 */
#include "components/qrCodeView.h"

#include <QPainter>
#include <qrencode.h>

static constexpr int quietZone = 2;

QImage QrCodeView::modules(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // Version 0 lets the library pick the smallest symbol that fits, at medium error correction. A
    // null result leaves the image empty, and the view then paints plain white.
    QRcode* code = QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M);
    if (!code)
        return {};
    QImage image(code->width, code->width, QImage::Format_Mono);
    image.fill(0);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x)
            image.setPixel(x, y, code->data[y * code->width + x] & 1);
    }
    QRcode_free(code);
    return image;
}

QrCodeView::QrCodeView(const QString& text, int side, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_modules(modules(text))
{
    setObjectName(QStringLiteral("QrCodeView"));
    setFixedSize(side, side);
}

void QrCodeView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (m_modules.isNull())
        return;
    const int count = m_modules.width() + 2 * quietZone;
    // Each module gets a whole number of pixels. For example, a 25-module code on a side of 200
    // gives 200 / 29 = 6 per module, which makes 150 pixels of code with a 25-pixel margin on each
    // side. qMax keeps a tiny view drawing at 1 pixel per module.
    const int module = qMax(1, width() / count);
    const int offset = (width() - module * m_modules.width()) / 2;
    for (int y = 0; y < m_modules.height(); ++y) {
        for (int x = 0; x < m_modules.width(); ++x) {
            if (m_modules.pixelIndex(x, y))
                painter.fillRect(offset + x * module, offset + y * module, module, module, Qt::black);
        }
    }
}

/*
 * Draws text as a QR code with libqrencode onto a white RGB image that is large enough for the
 * code at the given offset, and at least side pixels square.
 */
#include "fakes/qrPicture.h"

#include <QPainter>
#include <qrencode.h>

QImage qrPicture(const QString& text, int side, QPoint offset)
{
    const QByteArray utf8 = text.toUtf8();
    // Version 0 lets the library pick the smallest fitting size, at error level M, in 8-bit mode
    // and case-sensitive; a failure returns a null image.
    QRcode* code = QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!code)
        return {};
    const int scale = 6;
    // Width plus 8 modules covers a 4-module quiet zone on each side; a 21-module code gives (21 +
    // 8) × 6 = 174 px.
    const int size = (code->width + 8) * scale;
    QImage image(qMax(side, size + offset.x()), qMax(side, size + offset.y()), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                painter.fillRect(offset.x() + (x + 4) * scale, offset.y() + (y + 4) * scale, scale, scale, Qt::black);
    QRcode_free(code);
    return image;
}

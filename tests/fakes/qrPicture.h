#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

// A QR picture of text from libqrencode: 6 pixels a module, a quiet zone
// of 4 modules, at offset within a white picture of side pixels.
QImage qrPicture(const QString& text, int side = 0, QPoint offset = {});

/*
 * Reads codes with zxing-cpp from camera frames passed to frame, which are throttled by the clock
 * and stopped by pause or close, or from one picture picked from the gallery. Both paths go
 * through decode.
 */
#include "platform/codeScanner.h"

#include "platform/clock.h"
#include "platform/imagePicker.h"

#include <QPointer>
#include <ZXing/ReadBarcode.h>

CodeScanner::CodeScanner(QObject* parent)
    : QObject(parent)
{
}

QStringList CodeScanner::decode(const QImage& image, ZXing::BarcodeFormats formats)
{
    if (image.isNull())
        return {};
    // ZXing reads luminance bytes, so any image format becomes one byte per pixel with its own row
    // stride.
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(formats);
    hints.setTryHarder(true);
    QStringList texts;
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
        if (result.isValid())
            texts.append(QString::fromStdString(result.text()));
    }
    return texts;
}

void CodeScanner::pause()
{
    m_paused = true;
}

void CodeScanner::resume()
{
    if (!m_closed)
        m_paused = false;
}

void CodeScanner::close()
{
    m_closed = true;
    m_paused = true;
}

void CodeScanner::frame(const QImage& image)
{
    if (m_paused || m_closed)
        return;
    const QDateTime now = Clock::instance().now();
    // With the default 250 ms, a frame 100 ms after the last decoded one is dropped.
    if (m_lastDecode && m_lastDecode->msecsTo(now) < frameInterval.count())
        return;
    m_lastDecode = now;
    QPointer<CodeScanner> self(this);
    for (const QString& text : decode(image, formats)) {
        // A slot of scanned may pause, close or delete the scanner, so this is checked again
        // before each text.
        if (!self || m_paused || m_closed)
            return;
        Q_EMIT scanned(text);
    }
}

QCoro::Task<std::optional<QString>> CodeScanner::scanPictureFile()
{
    QPointer<CodeScanner> self(this);
    const std::optional<QString> file = co_await ImagePicker::instance().pick(ImageSource::gallery);
    if (!self || m_closed || !file)
        co_return std::nullopt;
    const QStringList texts = decode(QImage(*file), formats);
    if (texts.isEmpty())
        co_return std::nullopt;
    co_return texts.first();
}

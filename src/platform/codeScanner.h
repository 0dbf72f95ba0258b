#pragma once

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <ZXing/BarcodeFormat.h>
#include <chrono>
#include <optional>
#include <qcoro/qcorotask.h>

// Reads codes from pictures with zxing-cpp: camera frames fed to frame(),
// decoded a few times a second at most while running, or one picture file
// the user picks. Every symbology zxing-cpp reads unless formats narrows it.
class CodeScanner : public QObject
{
    Q_OBJECT
public:
    explicit CodeScanner(QObject* parent = nullptr);

    // The texts of every code found in image, in reading order.
    static QStringList decode(const QImage& image, ZXing::BarcodeFormats formats = {});

    ZXing::BarcodeFormats formats;
    // The shortest time between two decoded frames.
    std::chrono::milliseconds frameInterval {250};

    virtual void pause();
    virtual void resume();
    // For good: a closed scanner decodes nothing more.
    virtual void close();
    bool isPaused() const { return m_paused; }
    bool isClosed() const { return m_closed; }

    // Without a camera: a picture the user picks, decoded the same way;
    // its first text, nothing when none is picked or found.
    QCoro::Task<std::optional<QString>> scanPictureFile();

public Q_SLOTS:
    // A camera frame; each text found is reported by scanned.
    void frame(const QImage& image);

Q_SIGNALS:
    void scanned(const QString& text);

private:
    bool m_paused = false;
    bool m_closed = false;
    std::optional<QDateTime> m_lastDecode;
};

#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

class Camera;
class CodeScanner;
class MyIconButton;
class MyText;
class Navigator;
class QVideoFrame;

// The table QR reader: the back camera's picture with a square scan
// window, the torch and flip buttons and a status line. Completes with the
// scanned text of 35 characters, or nothing when the user leaves it.
// Without a camera the user picks a picture file instead.
class QrReadWidget : public QWidget
{
    Q_OBJECT
public:
    // The reader takes scanner over; nullptr makes the platform's.
    explicit QrReadWidget(CodeScanner* scanner = nullptr, QWidget* parent = nullptr);
    ~QrReadWidget() override;

    static constexpr int scanWindow = 300;

    CodeScanner* scanner() const { return m_scanner; }
    QString status() const;
    bool isTorchOn() const { return m_torch; }
    bool isCameraReady() const { return m_ready; }

    void onScan(const QString& text);
    void toggleTorch();
    void flipCamera();
    QCoro::Task<void> scanPictureFile();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void startCamera();
    void stopOnceClosed(Navigator* navigator);
    void showFrame(const QVideoFrame& frame);
    QWidget* controls();

    CodeScanner* m_scanner;
    std::unique_ptr<Camera> m_camera;
    MyText* m_status;
    MyIconButton* m_torchButton = nullptr;
    QImage m_frame;
    bool m_ready = false;
    bool m_torch = false;
    bool m_done = false;
    bool m_opened = false;
};

#pragma once

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class Button;
class Camera;
class CodeScanner;
class MyIconButton;
class ScanFrame;

// Reads a gift card's QR code; the page closes with the first text read.
// Without a camera the user picks a picture of the code instead.
class PromoQrReadWidget : public QWidget
{
    Q_OBJECT
public:
    // Takes the scanner over; a CodeScanner of its own when none is given.
    explicit PromoQrReadWidget(CodeScanner* scanner = nullptr, QWidget* parent = nullptr);
    ~PromoQrReadWidget() override;

    bool isReady() const { return m_ready; }
    // Shown after a picked picture that held no code.
    Button* pickAgainButton() const { return m_pickAgain; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> pickPicture();
    void onQRViewCreated();
    void onScanned(const QString& text);
    void toggleTorch();
    void release();

    CodeScanner* m_scanner;
    Camera* m_camera = nullptr;
    ScanFrame* m_view;
    MyIconButton* m_flip;
    MyIconButton* m_torch;
    Button* m_pickAgain;
    bool m_ready = false;
    bool m_torchOn = false;
    bool m_closing = false;
    bool m_shown = false;
};

#pragma once

#include <QWidget>

// A text as a QR code for another app to scan, under an optional title.
// By default it closes itself whenever it finds the current order paid,
// ready or completed.
class QrDialog : public QWidget
{
    Q_OBJECT
public:
    QrDialog(const QString& title, const QString& text, bool closeWhenSettled = true, QWidget* parent = nullptr);

    // Opens it on the navigator, closable by a tap outside, without waiting.
    static QrDialog* open(const QString& title, const QString& text, bool closeWhenSettled = true);

protected:
    void paintEvent(QPaintEvent* event) override;
};

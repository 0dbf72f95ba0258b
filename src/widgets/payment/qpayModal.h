#pragma once

#include "models/qpay.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class ModalHeaderQpay;
class QVBoxLayout;

// Opens the QPay invoice sheet; completes when it closes.
QCoro::Task<void> qpayModal(Qpay qpay);

// The sheet: the invoice's bank apps, or its QR code, switched in the
// header on phones. It closes itself once the current order is settled.
class QpaySheet : public QWidget
{
    Q_OBJECT
public:
    explicit QpaySheet(Qpay qpay, QWidget* parent = nullptr);

    // The share of the screen height the sheet opens at for n bank links.
    static double initialSize(qsizetype links, int screenHeight);

    bool showsQr() const { return m_showQr; }
    ModalHeaderQpay* header() const { return m_header; }
    void toggle();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void redraw();
    QWidget* buildLinks() const;
    QWidget* buildQr() const;

    Qpay m_qpay;
    bool m_showQr;
    ModalHeaderQpay* m_header = nullptr;
    QVBoxLayout* m_layout;
    QPointer<QWidget> m_body;
};

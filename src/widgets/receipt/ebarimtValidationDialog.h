#pragma once

#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

// The quick registration's confirmation: the profile's login name and
// e-mail; "agree" approves the receipt's QR data for that login.
class EbarimtValidationDialog : public QWidget
{
    Q_OBJECT
public:
    EbarimtValidationDialog(QString loginName, QString email, QString qrData, QWidget* parent = nullptr);

    // Shows it on the navigator, closable by a tap outside, without waiting.
    static EbarimtValidationDialog* open(QString loginName, QString email, QString qrData);

    QCoro::Task<void> agree();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_loginName;
    QString m_qrData;
};

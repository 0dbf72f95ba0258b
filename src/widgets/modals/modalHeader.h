#pragma once

#include <QWidget>

// The head of the payment-card sheet: its title and a close cross that
// closes the sheet without a value.
class ModalHeader : public QWidget
{
    Q_OBJECT
public:
    explicit ModalHeader(const QString& title = QStringLiteral("Төлбөрийн картаа сонгоно уу"), QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

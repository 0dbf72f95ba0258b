#pragma once

#include <QWidget>

// The drag handle at the top of a sheet: a bar 48 by 4 with 8 above and below.
class ModalHandle : public QWidget
{
    Q_OBJECT
public:
    explicit ModalHandle(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

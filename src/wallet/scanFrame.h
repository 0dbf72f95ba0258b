#pragma once

#include <QImage>
#include <QWidget>

// The camera picture under a scanning frame: darkened outside a centred
// square with marked corners.
class ScanFrame : public QWidget
{
    Q_OBJECT
public:
    static constexpr int side = 300;

    explicit ScanFrame(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    QRect square() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};

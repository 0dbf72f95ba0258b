#include "components/backgroundStamp.h"

#include "core/styles.h"

#include <QPainter>

BackgroundStamp::BackgroundStamp(QWidget* parent)
    : QWidget(parent)
    , m_logo(QStringLiteral(":/assets/images/kelvaro-logo-brown-transparent.png"))
{
    setObjectName(QStringLiteral("BackgroundStamp"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BackgroundStamp::paintEvent(QPaintEvent*)
{
    const QRect area = rect().adjusted(100, 0, -100, 0);
    if (area.width() <= 0 || m_logo.isNull())
        return;
    const QImage shape = m_logo.scaled(area.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage tinted(shape.size(), QImage::Format_ARGB32);
    tinted.fill(Styles::muted);
    tinted.setAlphaChannel(shape.convertToFormat(QImage::Format_Alpha8));
    QPainter painter(this);
    painter.setOpacity(0.08);
    painter.drawImage(area.left() + (area.width() - tinted.width()) / 2, (height() - tinted.height()) / 2, tinted);
}

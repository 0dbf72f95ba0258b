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
    QImage tinted = m_logo.scaled(area.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter tint(&tinted);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(tinted.rect(), Styles::withOpacity(Styles::muted, 0.08));
    }
    QPainter painter(this);
    painter.drawImage(area.left() + (area.width() - tinted.width()) / 2, (height() - tinted.height()) / 2, tinted);
}

/*
 * Paints the brand logo, scaled to fit and tinted in the muted colour, at low opacity in the
 * middle of the widget, and lets mouse events pass through; the tinted image is cached for the
 * last area size.
 */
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

const QImage& BackgroundStamp::tinted(const QSize& area)
{
    if (area == m_tintedFor)
        return m_tinted;
    const QImage shape = m_logo.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The colour comes only from the fill and the shape only from the logo's alpha, so the whole
    // logo takes one tone.
    m_tinted = QImage(shape.size(), QImage::Format_ARGB32);
    m_tinted.fill(Styles::muted);
    m_tinted.setAlphaChannel(shape.convertToFormat(QImage::Format_Alpha8));
    m_tintedFor = area;
    return m_tinted;
}

static constexpr double opacity = 0.08;

QColor BackgroundStamp::darkestOn(const QColor& ground)
{
    // Mixes muted over ground at the painting opacity: a ground channel of 1 and a muted channel
    // of 0.5 give 1 + (0.5 - 1) × 0.08 = 0.96.
    const auto blend = [](float under, float over) { return under + (over - under) * float(opacity); };
    return QColor::fromRgbF(blend(ground.redF(), Styles::muted.redF()), blend(ground.greenF(), Styles::muted.greenF()),
        blend(ground.blueF(), Styles::muted.blueF()));
}

void BackgroundStamp::paintEvent(QPaintEvent*)
{
    const QRect area = rect().adjusted(100, 0, -100, 0);
    // A widget 200 wide or less, or a logo that failed to load, paints nothing.
    if (area.width() <= 0 || m_logo.isNull())
        return;
    const QImage& logo = tinted(area.size());
    QPainter painter(this);
    painter.setOpacity(opacity);
    painter.drawImage(area.left() + (area.width() - logo.width()) / 2, (height() - logo.height()) / 2, logo);
}

/*
 * Draws one glyph of the icon font, centred in a fixed square widget. Glyphs are shaped through a
 * static cache keyed by icon and size, and each paint draws the cached ShapedLine in the view's
 * colour. Icons::nameKey maps some icons to translation keys that name buttons showing that icon
 * alone.
 */
#include "components/iconView.h"

#include "components/shapedLine.h"
#include "core/styles.h"

#include <QHash>
#include <QPainter>
#include <cmath>

IconView::IconView(Icon icon, double size, QColor color, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_size(size)
    , m_color(color)
{
    // Mouse events pass through to the widget underneath, such as the button holding the icon.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Rounded up: a size of 24.5 gives a fixed 25 by 25 square. Later colour or icon changes never
    // resize it.
    setFixedSize(sizeHint());
}

void IconView::setIcon(Icon icon)
{
    m_icon = icon;
    update();
}

void IconView::setColor(const QColor& color)
{
    m_color = color;
    update();
}

QSize IconView::sizeHint() const
{
    const int side = int(std::ceil(m_size));
    return {side, side};
}

void IconView::paintEvent(QPaintEvent*)
{
    // Icons::none paints nothing but keeps its square.
    if (m_icon == Icons::none)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(m_color);
    const ShapedLine& glyph = shaped(m_icon, m_size);
    // Centred by the glyph's advance and height: an advance of 20 in a width of 25 starts at x
    // 2.5.
    glyph.draw(painter, QPointF((width() - glyph.advance) / 2, (height() - glyph.height) / 2));
}

// Each icon at each size is shaped once for every view that shows it.
const ShapedLine& IconView::shaped(Icon icon, double size)
{
    static QHash<std::pair<Icon, double>, ShapedLine> shapes;
    const std::pair key(icon, size);
    auto found = shapes.find(key);
    // The first request for an icon at a size shapes it; the cache is never emptied. Sizes are
    // compared exactly, so 24 and 24.0001 are two entries.
    if (found == shapes.end())
        found = shapes.insert(key, ShapedLine::shape(QString(QChar(icon)), Styles::iconFont(size)));
    return *found;
}

QString Icons::nameKey(Icon icon)
{
    switch (icon) {
    case back: return QStringLiteral("back");
    case forward: return QStringLiteral("next");
    case close: return QStringLiteral("close");
    case backspace: return QStringLiteral("backspace");
    case clear: return QStringLiteral("clear");
    case menu: return QStringLiteral("menu");
    case language: return QStringLiteral("language");
    case visibility: return QStringLiteral("hide_password");
    case visibilityOff: return QStringLiteral("show_password");
    case camera: return QStringLiteral("take_picture");
    case gallery: return QStringLiteral("choose_picture");
    case logout: return QStringLiteral("logout");
    // Icons without a name key give an empty string.
    default: return {};
    }
}

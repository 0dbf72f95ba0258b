/*
 * Gathers the drawing and formatting helpers that widgets share: palette backgrounds, colour
 * contrast, the bundled Rubik fonts, rounded shapes with soft shadows, date texts and money texts.
 * readableOn() measures contrast by relative luminance and darkens or lightens an ink until it
 * reads. BoxDecoration paints its shadow rings and its body through roundedPath(), which
 * fillRounded() also uses for its corner bands. The formatting namespaces hold no state.
 */
#include "core/styles.h"

#include "core/bundledFonts.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <cmath>

namespace Styles {

void setGround(QWidget* widget, const QColor& color)
{
    // Without auto-fill a plain widget does not paint its Window colour, so the palette change
    // alone would not show.
    widget->setAutoFillBackground(true);
    QPalette ground = widget->palette();
    ground.setColor(QPalette::Window, color);
    widget->setPalette(ground);
}

QColor withOpacity(const QColor& c, double opacity)
{
    // Replaces the alpha rather than scaling it: a half-transparent colour given opacity 0.2 ends
    // at alpha 0.2.
    QColor result = c;
    result.setAlphaF(float(opacity));
    return result;
}

static double luminance(const QColor& c)
{
    // Linearises each sRGB channel before weighting it; white gives 1 and black gives 0.
    const auto channel = [](double value) { return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

static double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // A ratio from 1 to 21: black on white is (1 + 0.05) / (0 + 0.05) = 21.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

static QColor mix(const QColor& a, const QColor& b, double share)
{
    // Linear in each channel: share 0 gives a and share 1 gives b, and the result is opaque.
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * share), float(a.greenF() + (b.greenF() - a.greenF()) * share),
        float(a.blueF() + (b.blueF() - a.blueF()) * share));
}

QColor readableOn(const QColor& ink, const QColor& ground)
{
    // The ink is first blended over the ground by its own alpha, so a faint ink is judged as it
    // appears.
    const QColor solid = mix(ground, ink, ink.alphaF());
    // An ink that already reads is returned untouched, alpha included; any other ink is replaced
    // by an opaque colour.
    if (contrast(solid, ground) >= 3.05)
        return ink;
    // Light grounds push toward black and dark ones toward white, in 5% steps. The first step that
    // reaches 3.5:1 wins, and pure black or white is the fallback.
    const QColor end = luminance(ground) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    // A margin over 3:1, as thin glyphs' edges blend into the ground.
    for (int step = 0; step <= 20; ++step) {
        const QColor shown = mix(solid, end, step / 20.0);
        if (contrast(shown, ground) >= 3.5)
            return shown;
    }
    return end;
}

// Every weight of Rubik is registered, so bold text is the real cut.
static void registerRubikWeights()
{
    // The static initialiser runs the registration once per process, however many fonts are asked
    // for.
    static const bool done = [] {
        for (const char* file : {"Rubik-Light", "Rubik-Regular", "Rubik-Medium", "Rubik-SemiBold", "Rubik-Bold"})
            BundledFonts::family(QStringLiteral(":/assets/fonts/%1.ttf").arg(QLatin1String(file)));
        return true;
    }();
    Q_UNUSED(done);
}

QString fontFamily()
{
    registerRubikWeights();
    // Every weight is registered first, so the family can resolve bold and light requests.
    return BundledFonts::family(QStringLiteral(":/assets/fonts/Rubik-Regular.ttf"));
}

QFont font(double size, int weight, double letterSpacing, bool italic)
{
    QFont f(fontFamily());
    // The pixel size is rounded and at least 1: 13.6 becomes 14 and 0.2 becomes 1. The weight is
    // clamped to 100..900.
    f.setPixelSize(qMax(1, int(std::lround(size))));
    f.setWeight(QFont::Weight(qBound(100, weight, 900)));
    f.setItalic(italic);
    f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont iconFont(double size)
{
    return BundledFonts::icons(qMax(1, int(std::lround(size))));
}

}

QPainterPath roundedPath(const QRectF& r, const Corners& c)
{
    // Each radius is limited to half the shorter side, so a 40 by 20 rect with radius 15 gets 10
    // and opposite arcs never overlap.
    auto clampRadius = [&](double v) { return qBound(0.0, v, qMin(r.width(), r.height()) / 2); };
    const double tl = clampRadius(c.topLeft), tr = clampRadius(c.topRight);
    const double br = clampRadius(c.bottomRight), bl = clampRadius(c.bottomLeft);
    QPainterPath path;
    // The outline runs clockwise from the end of the top-left arc, and each arcTo sweeps -90
    // degrees from where the previous edge ended.
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), -90, -90);
    path.lineTo(r.left(), r.top() + tl);
    path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

void fillRounded(QPainter& painter, const QRectF& r, const Corners& c, const QBrush& brush)
{
    // The larger radius of each edge sets the height of its band, which is twice that radius.
    const double top = std::max(c.topLeft, c.topRight);
    const double bottom = std::max(c.bottomLeft, c.bottomRight);
    // Whole-pixel seams, so that the bands meet without a blended line.
    const double topSeam = top > 0 ? std::ceil(r.top() + 2 * top) : r.top();
    // Example: r from y 10.3 to 110.3 with every radius 8 gives seams at 27 and 94, so the top
    // band is 16.7 high, the middle 67 and the bottom 16.3.
    const double bottomSeam = bottom > 0 ? std::floor(r.bottom() - 2 * bottom) : r.bottom();
    // When there is no room for a middle band, as when the radii meet, the whole shape is filled
    // as one path.
    if (bottomSeam - topSeam < 1) {
        painter.fillPath(roundedPath(r, c), brush);
        return;
    }
    if (top > 0)
        painter.fillPath(roundedPath(QRectF(r.left(), r.top(), r.width(), topSeam - r.top()), { c.topLeft, c.topRight, 0, 0 }), brush);
    painter.fillRect(QRectF(r.left(), topSeam, r.width(), bottomSeam - topSeam), brush);
    if (bottom > 0)
        painter.fillPath(roundedPath(QRectF(r.left(), bottomSeam, r.width(), r.bottom() - bottomSeam), { 0, 0, c.bottomRight, c.bottomLeft }), brush);
}

QMarginsF BoxDecoration::margins() const
{
    // Without a shadow the decoration stays inside its rect.
    if (!shadow)
        return {};
    // How far the shadow reaches past each side, shifted by its offset: reach 17 with offset (0,
    // 7) gives left 17, top 10, right 17 and bottom 24.
    const double reach = shadow->spread + shadow->blur;
    return QMarginsF(qMax(0.0, reach - shadow->offset.x()), qMax(0.0, reach - shadow->offset.y()),
        reach + shadow->offset.x(), reach + shadow->offset.y());
}

void BoxDecoration::paint(QPainter& painter, const QRectF& rect) const
{
    // save() and restore() keep the caller's pen, brush and hints unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (shadow && shadow->color.alpha() > 0) {
        // A blur approximated by rings of falling opacity.
        const int steps = qMax(1, int(std::ceil(shadow->blur)));
        QColor ring = shadow->color;
        ring.setAlphaF(shadow->color.alphaF() / float(steps));
        painter.setBrush(ring);
        for (int i = 0; i < steps; ++i) {
            const double grow = shadow->spread + shadow->blur * (double(i) / steps);
            const QRectF r = rect.translated(shadow->offset).adjusted(-grow, -grow, grow, grow);
            // The radii grow with each ring, so the outline stays parallel to the box.
            const Corners c {corners.topLeft + grow, corners.topRight + grow, corners.bottomRight + grow, corners.bottomLeft + grow};
            painter.drawPath(roundedPath(r, c));
        }
    }
    // The body is painted last, over the shadow.
    painter.setBrush(color);
    painter.drawPath(roundedPath(rect, corners));
    painter.restore();
}

BoxDecoration myCardDecoration()
{
    return {Styles::cream, Corners::all(8), BoxShadow {Styles::cardShadow, {1, 1}, 1, 2}};
}

BoxDecoration boxDecoration()
{
    return {Styles::muted, Corners::all(8), BoxShadow {QColor(0, 0, 0, 20), {0, 7}, 3, 14}};
}

BoxShadow glow(const QColor& color)
{
    return {Styles::withOpacity(color, 0.18), {0, 7}, 3, 14};
}

namespace ExtendedDateTime {

QDateTime thisMonthFirstDay(const QDateTime& date)
{
    const QDate d = date.date();
    // Midnight at the start of the first day.
    return QDateTime(QDate(d.year(), d.month(), 1), QTime(0, 0));
}

// Calendar arithmetic: the month's own last day, whatever daylight saving
// does to the hours around it.
QDateTime thisMonthLastDay(const QDateTime& date)
{
    const QDate d = date.date();
    // Midnight at the start of the last day, not its end: any date in a 30-day month gives the
    // 30th at 00:00.
    return QDateTime(QDate(d.year(), d.month(), d.daysInMonth()), QTime(0, 0));
}

QString toyyyyMMdd(const QDateTime& date)
{
    return date.toString(QStringLiteral("yyyy.MM.dd"));
}

QString toHHmmss(const QDateTime& date)
{
    const QString full = date.toString(QStringLiteral("HH:mm:ss"));
    // Drops the hour only when it is zero: 00:05:09 becomes 05:09, while 12:00:05 stays whole.
    return full.startsWith(QLatin1String("00:")) ? date.toString(QStringLiteral("mm:ss")) : full;
}

}

namespace ExtendedDouble {

QString toMoney(double value)
{
    // Rounds the absolute value to whole cents; the sign is added back at the end.
    const qint64 cents = qint64(std::llround(std::fabs(value) * 100.0));
    QString whole = QString::number(cents / 100);
    // Example: -1234567.5 gives 123456750 cents, a whole part 1234567 grouped as 1,234,567 and a
    // fraction 50 trimmed to 5, so the result is -1,234,567.5.
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u',');
    QString fraction = QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    // A value that rounds to 0, such as -0.001, prints as 0 with no minus sign.
    const QString sign = cents != 0 && value < 0 ? QStringLiteral("-") : QString();
    return sign + whole + (fraction.isEmpty() ? QString() : u'.' + fraction);
}

QString toMoneyWithCurrency(double value)
{
    return toMoney(value) + QStringLiteral("₮");
}

}

namespace ExtendedString {

double toDouble(const std::optional<QString>& text)
{
    if (!text || text->isEmpty())
        return 0.0;
    QString plain = *text;
    // Commas are taken as grouping, so "1,234.5" reads as 1234.5; absent, empty, unparsable or
    // infinite text gives 0.
    plain.remove(u',');
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

}

#pragma once

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

class QBrush;
class QPainter;
class QWidget;

// The program's palette, font and shared box decorations.
namespace Styles {

inline const QColor dark = QColor::fromRgba(0xFF515D60);
inline const QColor accent = QColor::fromRgba(0xFFF9521C);
// The accent hue where it stands on dark.
inline const QColor accentOnDark = QColor::fromRgba(0xFFFB9472);
inline const QColor muted = QColor::fromRgba(0xFF667B7E);
// The muted hue where it stands on dark.
inline const QColor mutedOnDark = QColor::fromRgba(0xFFA2B2B5);
inline const QColor cream = QColor::fromRgba(0xFFF3DAC0);
inline const QColor faintFill = QColor::fromRgba(0x14022E31);
inline const QColor trailingIcon = QColor::fromRgba(0xFF4B4B4D);
inline const QColor keyOutline = QColor::fromRgba(0x1433531F);
inline const QColor divider = QColor::fromRgba(0xFFD4D4D6);
inline const QColor chevron = QColor::fromRgba(0xFF929296);
inline const QColor dragHandle = QColor::fromRgba(0xFFD9D9D9);
inline const QColor drawerSelected = QColor::fromRgba(0xFF3093FF);
inline const QColor cardShadow = QColor::fromRgba(0x1E082330);
inline const QColor officeGrey = QColor::fromRgba(0xFFF2F2F7);
inline const QColor officeBlue = QColor::fromRgba(0xFF3986FF);
// The office blue where it stands on dark.
inline const QColor officeBlueOnDark = QColor::fromRgba(0xFF8AB8FF);

// Fills widget's ground with color.
void setGround(QWidget* widget, const QColor& color);

// c at the given opacity (0..1).
QColor withOpacity(const QColor& c, double opacity);

// ink laid on ground, darkened on a light ground or lightened on a dark one
// just enough to stand out from it by 3:1.
QColor readableOn(const QColor& ink, const QColor& ground);

// The Rubik family, registered from the resources on first use.
QString fontFamily();
// Size in logical pixels, weight 100..900 as the screens give it.
QFont font(double size, int weight = 400, double letterSpacing = 0.0, bool italic = false);
// The icon font.
QFont iconFont(double size);

}

// Corner radii: top left, top right, bottom right, bottom left.
struct Corners
{
    double topLeft = 0, topRight = 0, bottomRight = 0, bottomLeft = 0;

    static Corners all(double r) { return {r, r, r, r}; }
    static Corners top(double r) { return {r, r, 0, 0}; }
    static Corners bottom(double r) { return {0, 0, r, r}; }
    bool operator==(const Corners&) const = default;
};

// A rounded-rectangle path with per-corner radii.
QPainterPath roundedPath(const QRectF& rect, const Corners& corners);
// Fills the rounded rectangle: only the bands holding the corners are
// rasterised as a path, the rest is one plain rectangle.
void fillRounded(QPainter& painter, const QRectF& rect, const Corners& corners, const QBrush& brush);

// One shadow of a box.
struct BoxShadow
{
    QColor color;
    QPointF offset;
    double spread = 0;
    double blur = 0;
};

// A box fill with corners and an optional shadow, painted by paint().
struct BoxDecoration
{
    QColor color;
    Corners corners;
    std::optional<BoxShadow> shadow;

    // The shadow needs room around rect: paint into a widget whose rect is
    // larger by margins().
    QMarginsF margins() const;
    void paint(QPainter& painter, const QRectF& rect) const;
};

BoxDecoration myCardDecoration();
BoxDecoration boxDecoration();
// The glow of bottom-bar buttons: colour at 18 %, down 7, spread 3, blur 14.
BoxShadow glow(const QColor& color);

namespace ExtendedDateTime {
QDateTime thisMonthFirstDay(const QDateTime& date);
QDateTime thisMonthLastDay(const QDateTime& date);
QString toyyyyMMdd(const QDateTime& date);
QString toHHmmss(const QDateTime& date);
}

namespace ExtendedDouble {
// "#,###.##": grouped thousands, at most two decimals, none when whole.
QString toMoney(double value);
QString toMoneyWithCurrency(double value);
}

namespace ExtendedString {
// Commas dropped, the rest read as a number; 0 when it is not a finite one.
double toDouble(const std::optional<QString>& text);
}

/*
 * Declares the icon glyphs as char16_t code points of the bundled icon font, grouped in the Icons
 * namespace by role, and IconView, which paints one of them. Icons::none, the value 0, means no
 * icon. IconView draws nothing for it but keeps its size.
 */
#pragma once

#include <QColor>
#include <QWidget>

struct ShapedLine;

// Glyphs of the bundled icon font, by role. 0 stands for no icon.
using Icon = char16_t;

namespace Icons {
inline constexpr Icon none = 0;
inline constexpr Icon back = 0xe5c4;
inline constexpr Icon forward = 0xe5c8;
inline constexpr Icon chevronRight = 0xe5cc;
inline constexpr Icon forwardIos = 0xe5e1;
inline constexpr Icon close = 0xe5cd;
inline constexpr Icon backspace = 0xe14a;
inline constexpr Icon clear = 0xe14c;
inline constexpr Icon error = 0xe000;
inline constexpr Icon warning = 0xe002;
inline constexpr Icon language = 0xe894;
inline constexpr Icon visibility = 0xe8f4;
inline constexpr Icon visibilityOff = 0xe8f5;
inline constexpr Icon lock = 0xe897;
inline constexpr Icon camera = 0xe3b0;
inline constexpr Icon gallery = 0xe413;
inline constexpr Icon folder = 0xe2c7;
inline constexpr Icon radioOn = 0xe837;
inline constexpr Icon radioOff = 0xe836;
inline constexpr Icon logout = 0xe879;
inline constexpr Icon person = 0xe7fd;
inline constexpr Icon menu = 0xe5d2;
inline constexpr Icon check = 0xe5ca;
inline constexpr Icon torchOff = 0xe3e6;
inline constexpr Icon torchOn = 0xe3e7;
inline constexpr Icon flipCamera = 0xe41e;

// The translation key that names a button showing this icon alone.
QString nameKey(Icon icon);
}

// One icon glyph, centred in a square of its size.
class IconView : public QWidget
{
    Q_OBJECT
public:
    // The size is both the font size and the side of the square.
    IconView(Icon icon, double size, QColor color, QWidget* parent = nullptr);

    Icon icon() const { return m_icon; }
    void setIcon(Icon icon);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    // A square whose side is the size rounded up.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Returns a reference into a process-wide cache shared by every IconView.
    static const ShapedLine& shaped(Icon icon, double size);

    Icon m_icon;
    // Fixed at construction; no setter changes it.
    double m_size;
    QColor m_color;
};

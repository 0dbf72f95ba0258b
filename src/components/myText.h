#pragma once

#include "components/accessibleControl.h"
#include "components/shapedLine.h"
#include "core/styles.h"

#include <QPen>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class QTextLayout;

enum class TextDecoration { none, underline, lineThrough, overline };

// The look of a text: Rubik at the given size and weight.
struct TextStyle
{
    int weight = 400;
    bool italic = false;
    double size = 14;
    QColor color = Styles::muted;
    double letterSpacing = 0.4;
    Qt::Alignment alignment = Qt::AlignLeading;
    int maxLines = 100;
    // Above 0: the size shrinks, not below this one, until the widest word
    // fits the line, so that lines break between words.
    double minSize = 0;
    // Asks for no less width than its widest word, so that no word breaks
    // inside (a run of ideographs or kana without blanks is one word): the
    // texts beside it give way first.
    bool wholeWords = false;
    TextDecoration decoration = TextDecoration::none;
    // Paints the glyphs' outline instead of filling them with color.
    std::optional<QPen> foreground = std::nullopt;

    QFont font() const;
};

// The text view of every screen: wraps within its width and, past maxLines,
// ends its last line with an ellipsis. Readers get the whole text, but for
// a decorative one (a tear line, a mask of a number not typed yet).
class MyText : public QWidget, public AccessibleControl
{
    Q_OBJECT
public:
    explicit MyText(const QString& text = QString(), TextStyle style = {}, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    const TextStyle& style() const { return m_style; }
    void setColor(const QColor& color);
    void setMaxLines(int lines);
    void setFontSize(double size);

    // The laid-out size on one unbounded line (line breaks kept).
    static QSizeF size(const QString& text, const TextStyle& style);
    QSizeF size() const { return size(m_text, m_style); }

    // The lines shown at the view's width, and whether the text was cut.
    QStringList visibleLines() const;
    bool isElided() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    QString accessibleText() const override { return isDecorative(m_text) ? QString() : m_text; }
    // One mark repeated, nothing else: a line of dashes, a mask of stars or
    // dots ("..", the folder above, is no mark).
    static bool isDecorative(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Laid
    {
        QStringList lines;
        bool elided = false;
        double height = 0;
        double widest = 0;
        QFont font;
        // Shaped on first paint; copies of one layout share them.
        std::shared_ptr<QList<ShapedLine>> shaped = std::make_shared<QList<ShapedLine>>();
    };
    static const QList<ShapedLine>& shapedLines(const Laid& laid);
    Laid layOut(double width) const;
    Laid sharedLayOut(double width) const;
    QFont fontFor(double width) const;
    // The layout at width, shaped once per text, style and width.
    const Laid& laidOut(double width) const;
    void dropLayouts();

    QString m_text;
    TextStyle m_style;
    // The natural layout and the ones at the last few widths asked (layouts
    // ask for the height at more than one width).
    mutable std::optional<Laid> m_natural;
    mutable std::array<std::optional<std::pair<double, Laid>>, 4> m_atWidths;
    // The widest word at the smallest size, for a view of whole words.
    mutable std::optional<int> m_widestWord;
    mutable size_t m_nextWidth = 0;
};

namespace Utils {
// The size of a text laid out on one unbounded line in the default style.
inline QSizeF textSize(const MyText& text)
{
    return MyText::size(text.text(), TextStyle {});
}
}

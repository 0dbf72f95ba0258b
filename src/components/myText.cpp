/*
 * Draws plain text that wraps to its width, stops at maxLines with an ellipsis, and can shrink
 * toward minSize so its widest word fits. layOut computes the lines, a static cache shares them
 * across views by style, width and text, and each view keeps a natural slot plus width slots that
 * dropLayouts clears when text, size or maxLines change. sizeHint, heightForWidth, visibleLines,
 * isElided and paintEvent all read through laidOut, so they agree on the same lines. Painting
 * shapes those lines once per layout and aligns each one separately.
 */
#include "components/myText.h"

#include "components/kitAccessibility.h"

#include <QCache>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

QFont TextStyle::font() const
{
    QFont f = Styles::font(size, weight, letterSpacing, italic);
    f.setUnderline(decoration == TextDecoration::underline);
    f.setStrikeOut(decoration == TextDecoration::lineThrough);
    f.setOverline(decoration == TextDecoration::overline);
    return f;
}

MyText::MyText(const QString& text, TextStyle style, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_style(std::move(style))
{
    // Clicks pass through to the widget beneath. The height-for-width policy lets layouts ask for
    // the wrapped height at a given width.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// A view of fixed width whose new text keeps its height moves nothing: only
// the view repaints (layouts bound its natural width by the fixed one).
void MyText::setText(const QString& text)
{
    if (text == m_text)
        return;
    const bool fixedWidth = minimumWidth() == maximumWidth();
    const int hintHeight = fixedWidth ? sizeHint().height() : 0;
    const int height = fixedWidth ? heightForWidth(width()) : 0;
    m_text = text;
    dropLayouts();
    if (!fixedWidth || sizeHint().height() != hintHeight || heightForWidth(width()) != height)
        updateGeometry();
    update();
    KitAccessibility::nameChanged(this);
}

bool MyText::isDecorative(const QString& text)
{
    // Tells whether the text is only one punctuation mark repeated, ignoring spaces. "- - -"
    // becomes "---" and passes, while "...", a single mark or mixed marks do not.
    const QString marks = text.simplified().remove(u' ');
    if (marks.size() < 2 || !marks[0].isPunct() || marks[0] == u'.')
        return false;
    return std::all_of(marks.cbegin(), marks.cend(), [first = marks[0]](QChar c) { return c == first; });
}

void MyText::setColor(const QColor& color)
{
    // Colour does not affect line breaking, so the cached layouts stay and only a repaint is
    // needed.
    m_style.color = color;
    update();
}

void MyText::setFontSize(double size)
{
    if (size == m_style.size)
        return;
    m_style.size = size;
    dropLayouts();
    updateGeometry();
    update();
}

void MyText::setMaxLines(int lines)
{
    if (lines == m_style.maxLines)
        return;
    m_style.maxLines = lines;
    dropLayouts();
    updateGeometry();
    update();
}

namespace {

QStringList wordsOf(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.split(blanks, Qt::SkipEmptyParts);
}

double widestOf(const QStringList& words, const QFont& font)
{
    const QFontMetricsF metrics(font);
    double most = 0;
    for (const QString& word : words)
        most = qMax(most, metrics.horizontalAdvance(word));
    return most;
}

}

QFont MyText::fontFor(double width) const
{
    // Shrinking is off when minSize is not positive or the width is unknown.
    if (m_style.minSize <= 0 || width <= 0)
        return m_style.font();
    const QStringList words = wordsOf(m_text);
    TextStyle fitted = m_style;
    // Steps down by 0.5 until the widest word fits or minSize is reached: from 16 with minSize 12,
    // at most eight smaller sizes are tried.
    while (fitted.size > m_style.minSize && widestOf(words, fitted.font()) > width)
        fitted.size = qMax(m_style.minSize, fitted.size - 0.5);
    return fitted.font();
}

void MyText::dropLayouts()
{
    // Must run after any change that alters line breaking. m_widestWord is cleared too, because it
    // depends on text and size.
    m_natural.reset();
    m_widestWord.reset();
    for (std::optional<std::pair<double, Laid>>& laid : m_atWidths)
        laid.reset();
}

const MyText::Laid& MyText::laidOut(double width) const
{
    if (width <= 0) {
        if (!m_natural)
            m_natural = sharedLayOut(0);
        return *m_natural;
    }
    for (const std::optional<std::pair<double, Laid>>& laid : m_atWidths)
        if (laid && laid->first == width)
            return laid->second;
    std::optional<std::pair<double, Laid>>& slot = m_atWidths.at(m_nextWidth);
    m_nextWidth = (m_nextWidth + 1) % m_atWidths.size();
    slot.emplace(width, sharedLayOut(width));
    return slot->second;
}

// Views made again with the same text and look, as a page is rebuilt, take
// the lines already shaped by an earlier one.
MyText::Laid MyText::sharedLayOut(double width) const
{
    // With the default cost of 1 per entry, the cache holds up to 4000 layouts and drops the least
    // recently used.
    static QCache<QString, Laid> shaped(4000);
    const TextStyle& s = m_style;
    // Every style field that changes the lines is in the key, with the text last. Colour,
    // alignment and foreground are left out because they only affect painting.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|")
                            .arg(s.size)
                            .arg(s.weight)
                            .arg(int(s.italic))
                            .arg(s.letterSpacing)
                            .arg(int(s.decoration))
                            .arg(s.maxLines)
                            .arg(s.minSize)
                            .arg(width)
        + m_text;
    if (const Laid* laid = shaped.object(key))
        return *laid;
    Laid laid = layOut(width);
    shaped.insert(key, new Laid(laid));
    return laid;
}

// Each paragraph wraps within width; the line that reaches maxLines takes
// the rest of the text and is elided.
MyText::Laid MyText::layOut(double width) const
{
    Laid laid;
    laid.font = fontFor(width);
    const QFont& font = laid.font;
    const QFontMetricsF metrics(font);
    const QStringList paragraphs = m_text.split(u'\n');
    const int maxLines = qMax(1, m_style.maxLines);
    for (qsizetype p = 0; p < paragraphs.size() && !laid.elided; ++p) {
        QTextLayout layout(paragraphs[p], font);
        QTextOption option;
        // Without a width, lines break only at the text's newlines, and the line width is set huge
        // so nothing wraps.
        option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width > 0 ? width : 1e7);
            // last is true on the line that would reach maxLines. With maxLines 2 and three
            // one-line paragraphs, the second paragraph's line is last; it gets "…" because more
            // paragraphs follow, and both loops stop.
            const bool last = int(laid.lines.size()) == maxLines - 1;
            const QString piece = paragraphs[p].mid(line.textStart(), line.textLength());
            const bool moreInParagraph = line.textStart() + line.textLength() < paragraphs[p].size();
            if (last && (moreInParagraph || p + 1 < paragraphs.size())) {
                // Inside a paragraph the cut takes the rest of that paragraph, so elidedText can
                // end it with an ellipsis at the width.
                const QString cut = moreInParagraph ? paragraphs[p].mid(line.textStart()) : piece + QStringLiteral("…");
                laid.lines.append(width > 0 ? metrics.elidedText(cut, Qt::ElideRight, width) : cut);
                laid.elided = true;
                break;
            }
            laid.lines.append(piece);
            laid.widest = qMax(laid.widest, line.naturalTextWidth());
        }
        layout.endLayout();
    }
    // An empty text still yields one empty line, so the height is one line, not zero.
    if (laid.lines.isEmpty())
        laid.lines.append(QString());
    // widest is measured again over the final strings, which covers the elided line that the loop
    // never measured.
    for (const QString& line : std::as_const(laid.lines))
        laid.widest = qMax(laid.widest, metrics.horizontalAdvance(line));
    laid.height = laid.lines.size() * metrics.lineSpacing();
    return laid;
}

QStringList MyText::visibleLines() const
{
    return laidOut(contentsRect().width()).lines;
}

bool MyText::isElided() const
{
    return laidOut(contentsRect().width()).elided;
}

QSizeF MyText::size(const QString& text, const TextStyle& style)
{
    const MyText probe(text, style);
    const Laid laid = probe.layOut(0);
    return {laid.widest, laid.height};
}

QSize MyText::sizeHint() const
{
    const Laid& laid = laidOut(0);
    const QSizeF natural(laid.widest, laid.height);
    const QMargins m = contentsMargins();
    return {int(std::ceil(natural.width())) + m.left() + m.right(), int(std::ceil(natural.height())) + m.top() + m.bottom()};
}

QSize MyText::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    // Only with wholeWords: the widest word at the smallest size the text may shrink to, so a
    // layout never squeezes a word below that width. It is computed once and kept until
    // dropLayouts.
    if (m_style.wholeWords && !m_widestWord) {
        TextStyle smallest = m_style;
        smallest.size = m_style.minSize > 0 ? m_style.minSize : m_style.size;
        m_widestWord = int(std::ceil(widestOf(wordsOf(m_text), smallest.font())));
    }
    // The height is one line at the full size, whatever the line count.
    return {m_widestWord.value_or(0) + m.left() + m.right(), int(std::ceil(QFontMetricsF(m_style.font()).lineSpacing())) + m.top() + m.bottom()};
}

int MyText::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    return int(std::ceil(laidOut(width - m.left() - m.right()).height)) + m.top() + m.bottom();
}

const QList<ShapedLine>& MyText::shapedLines(const Laid& laid)
{
    QList<ShapedLine>& shaped = *laid.shaped;
    if (!shaped.isEmpty() || laid.lines.isEmpty())
        return shaped;
    shaped.reserve(laid.lines.size());
    // A wrapped line keeps the blank it broke at, which would shift a
    // centred or right-aligned line past its start.
    for (QString line : laid.lines) {
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        shaped.append(ShapedLine::shape(line, laid.font));
    }
    return shaped;
}

void MyText::paintEvent(QPaintEvent*)
{
    const QRect area = contentsRect();
    const Laid& laid = laidOut(area.width());
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(laid.font);
    painter.setFont(laid.font);
    painter.setPen(m_style.color);
    double y = area.top() + (area.height() - laid.height) / 2;
    // visualAlignment flips leading and trailing for right-to-left text, and then only the
    // horizontal bits are kept.
    const Qt::Alignment horizontal = QStyle::visualAlignment(layoutDirection(), m_style.alignment) & Qt::AlignHorizontal_Mask;
    const QList<ShapedLine>& shaped = shapedLines(laid);
    for (qsizetype i = 0; i < laid.lines.size(); ++i) {
        const ShapedLine& line = shaped[i];
        double x = area.left();
        // A 60-wide line in a 100-wide area starts 40 in when right-aligned and 20 in when
        // centred.
        if (horizontal & Qt::AlignRight)
            x = area.left() + area.width() - line.advance;
        else if (horizontal & Qt::AlignHCenter)
            x = area.left() + (area.width() - line.advance) / 2;
        // With a foreground pen, the glyph outlines are stroked from a path instead of drawing the
        // shaped line.
        if (m_style.foreground) {
            QPainterPath path;
            path.addText(QPointF(x, y + metrics.ascent()), laid.font, laid.lines[i]);
            painter.strokePath(path, *m_style.foreground);
        } else {
            // The line's top, as a line box of the line spacing centres it.
            line.draw(painter, QPointF(x, y + metrics.leading() / 2));
        }
        y += metrics.lineSpacing();
    }
}

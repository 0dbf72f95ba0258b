#include "screenCheck.h"

#include "components/accessibleControl.h"
#include "components/accessibleTree.h"
#include "components/iconView.h"
#include "components/kitAccessibility.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "components/overlayHost.h"
#include "components/paintedInk.h"
#include "core/utils.h"
#include "localizations/lang.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

double luminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// b comes before a on the screen: wholly above it, or in its band and
// wholly left of it.
bool liesBefore(const QRect& b, const QRect& a)
{
    return b.bottom() < a.top() || (b.top() <= a.bottom() && b.right() < a.left());
}

// A control that Tab stops at itself.
bool isTabStop(const QWidget* widget)
{
    return widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy();
}

// Fields of one column of rows: one above the other, as wide.
bool sharesColumn(const QRect& a, const QRect& b)
{
    return a.left() == b.left() && a.width() == b.width() && a.top() != b.top();
}

// Boxes of one row of the screen: their heights overlap.
bool sharesBand(const QRect& a, const QRect& b)
{
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

// A field that takes typed text and a stop of Tab.
bool isTabbedField(const QWidget* widget)
{
    const bool typed = qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
        || qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
    return typed && isTabStop(widget);
}

// Boxes that stand one under another, or all side by side in one band;
// the boxes of any other layout are read as the layout likes.
bool isColumnOrRow(QList<QRect> boxes)
{
    int lowestTop = INT_MIN;
    int highestBottom = INT_MAX;
    for (const QRect& box : std::as_const(boxes)) {
        lowestTop = qMax(lowestTop, box.top());
        highestBottom = qMin(highestBottom, box.bottom());
    }
    if (lowestTop <= highestBottom)
        return true;
    std::sort(boxes.begin(), boxes.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
    for (qsizetype i = 1; i < boxes.size(); ++i)
        if (boxes.at(i).top() <= boxes.at(i - 1).bottom())
            return false;
    return true;
}

// The control's own text, the text a text view shows, else nothing.
QString ownText(const QWidget* widget)
{
    if (const auto* text = qobject_cast<const MyText*>(widget))
        return text->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()) ? QString() : label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return {};
}

// What the widget shows, else what a reader calls it.
QString readText(const QWidget* widget)
{
    QString text = ownText(widget);
    if (text.isEmpty()) {
        if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(widget)))
            text = node->text(QAccessible::Name);
    }
    return text;
}

bool isPressableRole(QAccessible::Role role)
{
    return role == QAccessible::Button || role == QAccessible::ListItem;
}

// What the control shows: its own text and the texts and icons inside it.
QStringList shownInside(const QWidget* control, bool* icon)
{
    QStringList texts;
    // A decorative text is drawn, not read.
    if (const QString own = ownText(control); !own.isEmpty() && !MyText::isDecorative(own))
        texts << own;
    for (const QWidget* child : control->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(control))
            continue;
        if (const QString text = ownText(child); !text.isEmpty() && !MyText::isDecorative(text))
            texts << text;
        if (const auto* view = qobject_cast<const IconView*>(child); view && view->icon() != Icons::none)
            *icon = true;
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control); button && !button->icon().isNull())
        *icon = true;
    return texts;
}

// A name that is an identifier of the code or an untranslated key.
bool isInternalName(const QString& name, const QWidget* widget)
{
    static const QRegularExpression camel(QStringLiteral("^[a-z]+(?:[A-Z][a-z0-9]*)+$"));
    static const QRegularExpression pascal(QStringLiteral("^[A-Z][a-z0-9]+(?:[A-Z][a-z0-9]*)+$"));
    if (name == QString::fromLatin1(widget->metaObject()->className()) || camel.match(name).hasMatch() || pascal.match(name).hasMatch())
        return true;
    if (name == widget->objectName())
        return true;
    const QString translated = Lang::get(name);
    return !translated.isEmpty() && translated != name;
}

// The band a line of text of width advance takes in room, as alignment
// places it.
QRect textBand(const QRect& room, int advance, int height, Qt::Alignment alignment)
{
    const int width = qMin(advance, room.width());
    int x = room.left();
    if (alignment & Qt::AlignRight)
        x = room.right() + 1 - width;
    else if (alignment & Qt::AlignHCenter)
        x = room.left() + (room.width() - width) / 2;
    return QRect(x, room.top() + (room.height() - height) / 2, width, qMin(height, room.height()));
}

// What a field, a drop-down or a list shows of its own, in its
// coordinates: the typed text or the hint, the chosen entry, each row.
QList<QRect> shownInk(const QWidget* widget)
{
    if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
        const bool hint = field->displayText().isEmpty();
        const QString shown = hint ? field->placeholderText() : field->displayText();
        // An editor that lies unseen over boxes painting its text.
        const QColor ink = field->palette().color(hint ? QPalette::PlaceholderText : QPalette::Text);
        if (shown.trimmed().isEmpty() || ink.alpha() == 0)
            return {};
        const QMargins margins = field->textMargins();
        const QRect room = field->contentsRect().marginsRemoved(margins).adjusted(2, 0, -2, 0);
        return {textBand(room, field->fontMetrics().horizontalAdvance(shown), field->fontMetrics().height(), field->alignment())};
    }
    if (const auto* choice = qobject_cast<const QComboBox*>(widget)) {
        if (choice->currentText().trimmed().isEmpty())
            return {};
        QStyleOptionComboBox option;
        option.initFrom(choice);
        option.editable = choice->isEditable();
        const QRect room = choice->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, choice);
        return {textBand(room, choice->fontMetrics().horizontalAdvance(choice->currentText()), choice->fontMetrics().height(), Qt::AlignLeft)};
    }
    const auto* list = qobject_cast<const QAbstractItemView*>(widget);
    if (!list || !list->model())
        return {};
    QList<QRect> ink;
    const QPoint offset = list->viewport()->mapTo(list, QPoint(0, 0));
    const QRect shown = list->viewport()->rect();
    for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
        const QModelIndex index = list->model()->index(row, 0, list->rootIndex());
        const QRect cell = list->visualRect(index);
        const QString text = index.data(Qt::DisplayRole).toString();
        if (!cell.intersects(shown) || text.trimmed().isEmpty())
            continue;
        const QFontMetrics metrics(list->font());
        ink.append(textBand(cell.adjusted(4, 0, -4, 0), metrics.horizontalAdvance(text), metrics.height(), Qt::AlignLeft).translated(offset));
    }
    return ink;
}

bool isBreakable(QChar c)
{
    return c.isSpace() || c == u'-' || c == u'/' || c == QChar(0x00AD) || c == u'…';
}

// Chinese and Japanese lines break beside any ideograph, kana or full-width
// mark; their words have no blanks between them.
bool isIdeographic(QChar c)
{
    const QChar::Script script = c.script();
    return script == QChar::Script_Han || script == QChar::Script_Hiragana || script == QChar::Script_Katakana
        || (c.unicode() >= 0x3000 && c.unicode() <= 0x303F) || (c.unicode() >= 0xFF00 && c.unicode() <= 0xFFEF);
}

// A button's title is a name: it keeps its words whole, an ideographic one
// too.
bool isTitleOfButton(const QWidget* widget)
{
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractButton*>(up))
            return true;
        if (!up->testAttribute(Qt::WA_TransparentForMouseEvents))
            return false;
    }
    return false;
}

bool isNear(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 8 && qAbs(qGreen(a) - qGreen(b)) <= 8 && qAbs(qBlue(a) - qBlue(b)) <= 8;
}

// How many pixels of area have each colour.
QHash<QRgb, int> colourCounts(const QImage& picture, const QRect& area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[row[x] | 0xFF000000];
    }
    return counts;
}

// The colour most pixels have.
QRgb groundOf(const QHash<QRgb, int>& counts)
{
    QRgb ground = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    }
    return ground;
}

// How many columns of rows, from x on in steps of step, are all ground.
int blankColumns(const QImage& picture, int x, int step, int top, int bottom, QRgb ground, int limit)
{
    int count = 0;
    for (; count < limit; ++count, x += step) {
        for (int y = top; y <= bottom; ++y) {
            if (!isNear(reinterpret_cast<const QRgb*>(picture.constScanLine(y))[x], ground))
                return count;
        }
    }
    return count;
}

}

ScreenCheck::ScreenCheck(QWidget* root, const QList<const QWidget*>& whole)
    : m_root(root)
    , m_whole(whole)
{
    QList<Navigator*> navigators = root->findChildren<Navigator*>();
    if (auto* own = qobject_cast<Navigator*>(root))
        navigators.prepend(own);
    for (const Navigator* navigator : std::as_const(navigators)) {
        for (const QWidget* route : navigator->shownRoutes())
            m_layers << route;
    }
    m_picture = root->grab().toImage().convertToFormat(QImage::Format_RGB32);
    m_picture.setDevicePixelRatio(1);
    QList<const QWidget*> controls;
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (!isShown(widget) || visiblePart(widget).isEmpty())
            continue;
        checkText(widget);
        checkWords(widget);
        // Under a barrier the ink is dimmed by design and the controls lie
        // beneath those stacked over it.
        const bool barred = isUnderBarrier(widget);
        if (!barred) {
            checkContrast(widget);
            checkPaintedInk(widget);
        }
        if (isControl(widget) || dynamic_cast<const AccessibleControl*>(widget)) {
            // Readers do not reach what a route covers: it has no actions.
            if (!KitAccessibility::isCovered(widget))
                checkName(widget);
            if (isControl(widget) && !barred)
                controls << widget;
        }
        const auto* area = qobject_cast<const QScrollArea*>(widget);
        if (QWidget* list = area ? area->widget() : nullptr; list && isShown(list) && !KitAccessibility::isCovered(list)) {
            checkTabOrder(list);
            checkReadingOrder(QAccessible::queryAccessibleInterface(list));
        }
    }
    checkControls(controls);
}

void ScreenCheck::add(const QWidget* widget, const QString& what)
{
    m_faults << Fault {what, pathOf(widget), readText(widget), inRoot(widget)};
}

// Text that its rectangle, or a box round it, cannot hold.
void ScreenCheck::checkText(const QWidget* widget)
{
    const QString text = ownText(widget);
    if (text.isEmpty())
        return;
    if (const auto* view = qobject_cast<const MyText*>(widget)) {
        const int needed = view->heightForWidth(view->width());
        if (needed > view->height() + 1)
            add(widget, QStringLiteral("needs %1 px of height, has %2").arg(needed).arg(view->height()));
        else if (mustReadWhole(view) && view->isElided())
            add(widget, QStringLiteral("is cut short by its last line"));
        else
            checkElidedRoom(view);
    } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        const QRect room = label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect needed = label->fontMetrics().boundingRect(room, flags, text);
        if (needed.width() > room.width() + 1 || needed.height() > room.height() + 1)
            add(widget, QStringLiteral("needs %1x%2 px, has %3x%4").arg(needed.width()).arg(needed.height()).arg(room.width()).arg(room.height()));
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        const int needed = button->fontMetrics().horizontalAdvance(text) + (button->icon().isNull() ? 0 : button->iconSize().width());
        if (needed > button->width())
            add(widget, QStringLiteral("needs %1 px of width, has %2").arg(needed).arg(button->width()));
    }
    if (qobject_cast<const MyText*>(widget) || qobject_cast<const QLabel*>(widget)) {
        if (const QWidget* box = cutBy(widget))
            add(widget, QStringLiteral("is cut by %1 %2").arg(pathOf(box), QStringLiteral("(%1,%2 %3x%4)").arg(inRoot(box).x()).arg(inRoot(box).y()).arg(box->width()).arg(box->height())));
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(widget); field && field->text().isEmpty() && !field->placeholderText().isEmpty()) {
        const int needed = field->fontMetrics().horizontalAdvance(field->placeholderText());
        if (needed > field->contentsRect().width() - 8)
            add(widget, QStringLiteral("hint needs %1 px of width, has %2").arg(needed).arg(field->contentsRect().width() - 8));
    }
}

// A line cut short by an ellipsis while blank ground on either side of it,
// kept 8 px from the ink beyond, would hold the whole line.
void ScreenCheck::checkElidedRoom(const MyText* view)
{
    if (view->style().maxLines != 1 || view->text().contains(u'\n') || !view->isElided())
        return;
    const QRect own = visiblePart(view) & m_picture.rect();
    const QRect room = roomOf(view) & m_picture.rect();
    if (own.width() < 2 || own.height() < 2 || !room.contains(own))
        return;
    const QMargins margins = view->contentsMargins();
    const int needed = int(std::ceil(view->size().width())) + margins.left() + margins.right();
    const QRgb ground = groundOf(colourCounts(m_picture, own));
    const int left = blankColumns(m_picture, own.left() - 1, -1, own.top(), own.bottom(), ground, own.left() - room.left());
    const int right = blankColumns(m_picture, own.right() + 1, 1, own.top(), own.bottom(), ground, room.right() - own.right());
    const int free = left + right - 16;
    if (needed <= own.width() + free)
        add(view, QStringLiteral("ends in an ellipsis, needs %1 px of width, has %2 and %3 px free beside it").arg(needed).arg(own.width()).arg(free));
}

// A line of a text view ends inside a word.
void ScreenCheck::checkWords(const QWidget* widget)
{
    const auto* view = qobject_cast<const MyText*>(widget);
    if (!view || view->text().isEmpty())
        return;
    const bool ideographsBreak = !isTitleOfButton(view);
    const QString text = view->text();
    const QStringList lines = view->visibleLines();
    const QFontMetricsF metrics(view->style().font());
    const double width = view->contentsRect().width();
    qsizetype at = 0;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        at += lines[i].size();
        if (lines[i + 1].endsWith(u'…') && i + 2 == lines.size() && !text.mid(at).startsWith(lines[i + 1].chopped(1)))
            break;
        if (at >= text.size() || text[at] == u'\n') {
            ++at;
            continue;
        }
        if (at == 0 || isBreakable(text[at - 1]) || isBreakable(text[at]))
            continue;
        if (ideographsBreak && (isIdeographic(text[at - 1]) || isIdeographic(text[at])))
            continue;
        qsizetype start = at;
        while (start > 0 && !text[start - 1].isSpace())
            --start;
        qsizetype end = at;
        while (end < text.size() && !text[end].isSpace())
            ++end;
        const QString word = text.mid(start, end - start);
        if (metrics.horizontalAdvance(word) <= width)
            add(widget, QStringLiteral("breaks \"%1\" inside, though it fits a line").arg(word));
        else
            add(widget, QStringLiteral("needs more width: \"%1\" alone is wider than its %2 px line").arg(word).arg(int(width)));
        return;
    }
}

// The ink painted at a text or icon against the ground around it.
void ScreenCheck::checkContrast(const QWidget* widget)
{
    const auto* icon = qobject_cast<const IconView*>(widget);
    const bool text = qobject_cast<const MyText*>(widget) || qobject_cast<const QLabel*>(widget);
    // An icon in a transparent colour only keeps a place.
    if (!(text && !ownText(widget).trimmed().isEmpty()) && !(icon && icon->icon() != Icons::none && icon->color().alpha() > 0))
        return;
    if (isUnderLayer(widget))
        return;
    // A text scrolled mostly out of sight is read where it scrolls in.
    const QRect shown = visiblePart(widget);
    if (isScrolled(widget) && shown.height() * 2 < widget->height())
        return;
    checkGround(widget, shown);
}

// Texts and icons a widget paints itself, and those of fields, drop-downs
// and lists, each against the ground at its place.
void ScreenCheck::checkPaintedInk(const QWidget* widget)
{
    if (isUnderLayer(widget))
        return;
    const auto* painted = dynamic_cast<const PaintedInk*>(widget);
    for (const QRect& ink : painted ? painted->paintedInk() : shownInk(widget)) {
        const QRect placed = ink.translated(inRoot(widget).topLeft());
        const QRect shown = placed & visiblePart(widget);
        // Ink scrolled mostly out of sight is read where it scrolls in.
        if (shown.height() * 2 >= placed.height() && shown.width() * 2 >= placed.width())
            checkGround(widget, shown);
    }
}

// The ink in area against its ground, the colour most of area has.
void ScreenCheck::checkGround(const QWidget* widget, const QRect& shown)
{
    const QRect area = shown & m_picture.rect();
    if (area.width() < 2 || area.height() < 2)
        return;
    const QHash<QRgb, int> counts = colourCounts(m_picture, area);
    const QRgb ground = groundOf(counts);
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = qMax(best, contrast(it.key(), ground));
    if (best < 3)
        add(widget, QStringLiteral("contrast %1:1 against its ground %2 at (%3,%4 %5x%6)").arg(best, 0, 'f', 2).arg(QColor(ground).name()).arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()));
}

// Controls of one layer overlapping each other or leaving the window.
void ScreenCheck::checkControls(const QList<const QWidget*>& controls)
{
    for (const QWidget* control : controls) {
        if (!m_root->rect().contains(inRoot(control)) && !isScrolled(control))
            add(control, QStringLiteral("lies partly outside the window"));
        else if (const QWidget* box = cutBy(control))
            add(control, QStringLiteral("lies partly outside %1").arg(pathOf(box)));
    }
    for (qsizetype i = 0; i < controls.size(); ++i) {
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QWidget* a = controls[i];
            const QWidget* b = controls[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a) || layer(a) != layer(b))
                continue;
            const QRect both = visiblePart(a) & visiblePart(b);
            if (both.width() > 1 && both.height() > 1 && !liesOn(a, b) && !liesOn(b, a))
                add(a, QStringLiteral("overlaps %1 \"%2\"").arg(pathOf(b), ownText(b)));
        }
    }
}

// A control is named by what it shows, never by an id of the code.
void ScreenCheck::checkName(const QWidget* widget)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(widget));
    if (!node)
        return;
    bool icon = false;
    const QStringList texts = shownInside(widget, &icon);
    const QString name = node->text(QAccessible::Name);
    if ((!texts.isEmpty() || icon) && name.trimmed().isEmpty())
        add(widget, QStringLiteral("shows a text or icon and has no name"));
    else if (!name.isEmpty() && !texts.contains(name) && isInternalName(name, widget))
        add(widget, QStringLiteral("is named \"%1\", an id of the code, not what it shows").arg(name));
    // A kit button waiting for its tap is an inactive button; any other
    // pressable node without an action is a row that only shows.
    if (isPressableRole(node->role()) && widget->isEnabled() && !qobject_cast<const QAbstractButton*>(widget)
        && node->actionInterface() && node->actionInterface()->actionNames().isEmpty())
        add(widget, QStringLiteral("is a push button with no action"));
}

// Tab goes through the fields of a list down its rows, each row from left
// to right, from the first field on the screen round to it again; from one
// field of a column to the next it stops at nothing in either field's row.
void ScreenCheck::checkTabOrder(const QWidget* list)
{
    QSet<const QWidget*> fields;
    const QWidget* first = nullptr;
    for (const QWidget* widget : list->findChildren<QWidget*>()) {
        if (!isShown(widget) || !isTabbedField(widget))
            continue;
        fields.insert(widget);
        if (!first || liesBefore(inRoot(widget), inRoot(first)))
            first = widget;
    }
    const QWidget* from = first;
    QList<const QWidget*> stops;
    for (const QWidget* widget = first ? first->nextInFocusChain() : nullptr; widget && widget != first; widget = widget->nextInFocusChain()) {
        if (!fields.contains(widget)) {
            if (isShown(widget) && isTabStop(widget) && list->isAncestorOf(widget))
                stops << widget;
            continue;
        }
        if (liesBefore(inRoot(widget), inRoot(from))) {
            add(widget, QStringLiteral("is reached by Tab from %1 \"%2\", which the screen shows after it").arg(pathOf(from), readText(from)));
            return;
        }
        if (const QWidget* stop = stopInRows(stops, from, widget)) {
            add(stop, QStringLiteral("is a stop of Tab between the fields %1 \"%2\" and %3 \"%4\" of one column")
                          .arg(pathOf(from), readText(from), pathOf(widget), readText(widget)));
            return;
        }
        from = widget;
        stops.clear();
    }
}

// The first of stops in the row of upper or lower, two fields of one column.
const QWidget* ScreenCheck::stopInRows(const QList<const QWidget*>& stops, const QWidget* upper, const QWidget* lower) const
{
    if (!sharesColumn(inRoot(upper), inRoot(lower)))
        return nullptr;
    for (const QWidget* stop : stops)
        if (sharesBand(inRoot(stop), inRoot(upper)) || sharesBand(inRoot(stop), inRoot(lower)))
            return stop;
    return nullptr;
}

// A reader goes through the children of each node that stacks them in a
// column or a row as the screen shows them.
void ScreenCheck::checkReadingOrder(QAccessibleInterface* node)
{
    QList<const QWidget*> read;
    QList<QRect> boxes;
    for (int i = 0; node && i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        const auto* widget = child ? qobject_cast<const QWidget*>(child->object()) : nullptr;
        if (!widget || !isShown(widget) || widget->size().isEmpty())
            continue;
        read << widget;
        boxes << inRoot(widget);
        checkReadingOrder(child);
    }
    if (!isColumnOrRow(boxes))
        return;
    for (qsizetype i = 1; i < read.size(); ++i) {
        if (liesBefore(boxes.at(i), boxes.at(i - 1))) {
            add(read.at(i), QStringLiteral("is read after %1 \"%2\", which the screen shows after it").arg(pathOf(read.at(i - 1)), readText(read.at(i - 1))));
            return;
        }
    }
}

bool ScreenCheck::isShown(const QWidget* widget) const
{
    if (!widget->isVisible())
        return false;
    for (const QWidget* w = widget; w && w != m_root; w = w->parentWidget()) {
        if (qobject_cast<const Navigator*>(w->parentWidget()) && !m_layers.contains(w))
            return false;
    }
    return true;
}

bool ScreenCheck::mustReadWhole(const QWidget* widget) const
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (m_whole.contains(w))
            return true;
    }
    return false;
}

const QWidget* ScreenCheck::layer(const QWidget* widget) const
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (m_layers.contains(w))
            return w;
    }
    return m_root;
}

bool ScreenCheck::isUnderLayer(const QWidget* widget) const
{
    const qsizetype index = m_layers.indexOf(layer(widget));
    for (qsizetype i = index + 1; index >= 0 && i < m_layers.size(); ++i) {
        if (qobject_cast<const OverlayHost*>(m_layers[i]) && m_layers[i]->parentWidget() == layer(widget)->parentWidget())
            return true;
    }
    return false;
}

// A sibling of widget or of one of its boxes, stacked above it, covers it
// whole and takes the taps there: the barrier of a slid-in drawer.
bool ScreenCheck::isUnderBarrier(const QWidget* widget) const
{
    const QRect own = visiblePart(widget);
    for (const QWidget* w = widget; w != m_root && w->parentWidget(); w = w->parentWidget()) {
        if (qobject_cast<const Navigator*>(w->parentWidget()))
            break;
        const QObjectList& siblings = w->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            const auto* above = qobject_cast<const QWidget*>(siblings[i]);
            if (above && isShown(above) && !above->testAttribute(Qt::WA_TransparentForMouseEvents) && inRoot(above).contains(own))
                return true;
        }
    }
    return false;
}

// upper lies whole on lower, painted over it: a drawer on its barrier.
bool ScreenCheck::liesOn(const QWidget* upper, const QWidget* lower) const
{
    if (!visiblePart(lower).contains(visiblePart(upper)))
        return false;
    for (const QWidget* u = upper; u->parentWidget(); u = u->parentWidget()) {
        for (const QWidget* l = lower; l->parentWidget(); l = l->parentWidget()) {
            if (l->parentWidget() == u->parentWidget()) {
                const QObjectList& siblings = u->parentWidget()->children();
                return siblings.indexOf(u) > siblings.indexOf(l);
            }
        }
    }
    return false;
}

bool ScreenCheck::isScrolled(const QWidget* widget) const
{
    for (const QWidget* up = widget->parentWidget(); up && up != m_root; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(up->parentWidget()))
            return true;
    }
    return false;
}

QRect ScreenCheck::inRoot(const QWidget* widget) const
{
    return QRect(widget->mapTo(m_root, QPoint(0, 0)), widget->size());
}

// Where widget's layer shows, within the viewport it scrolls in.
QRect ScreenCheck::roomOf(const QWidget* widget) const
{
    QRect room = visiblePart(layer(widget));
    for (const QWidget* up = widget->parentWidget(); up && up != m_root; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(up->parentWidget()))
            return room & visiblePart(up);
    }
    return room;
}

QRect ScreenCheck::visiblePart(const QWidget* widget) const
{
    QRect part = inRoot(widget);
    for (const QWidget* up = widget->parentWidget(); up && up != m_root; up = up->parentWidget())
        part &= inRoot(up);
    return part & m_root->rect();
}

// The nearest box round widget that cuts it, short of a scrolled viewport.
const QWidget* ScreenCheck::cutBy(const QWidget* widget) const
{
    const QRect own = inRoot(widget);
    for (const QWidget* up = widget->parentWidget(); up && up != m_root; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(up->parentWidget()))
            return nullptr;
        if (!inRoot(up).contains(own))
            return up;
    }
    return nullptr;
}

QString ScreenCheck::pathOf(const QWidget* widget) const
{
    QStringList parts;
    for (const QWidget* w = widget; w && w != m_root; w = w->parentWidget()) {
        const QString name = w->objectName();
        parts.prepend(QString::fromLatin1(w->metaObject()->className()) + (name.isEmpty() ? QString() : u'#' + name));
    }
    return parts.join(u'/');
}

QString ScreenCheck::report() const
{
    QStringList lines;
    for (const Fault& fault : m_faults) {
        lines << QStringLiteral("%1 \"%2\" at (%3,%4 %5x%6): %7")
                     .arg(fault.path, fault.text)
                     .arg(fault.rect.x())
                     .arg(fault.rect.y())
                     .arg(fault.rect.width())
                     .arg(fault.rect.height())
                     .arg(fault.what);
    }
    return lines.join(u'\n');
}

QImage ScreenCheck::marked() const
{
    QImage picture = m_picture.convertToFormat(QImage::Format_ARGB32);
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(255, 0, 200), 2));
    painter.setBrush(QColor(255, 0, 200, 40));
    for (const Fault& fault : m_faults)
        painter.drawRect(fault.rect.adjusted(0, 0, -1, -1));
    return picture;
}

// Checks root as it stands; the report when it finds a fault.
static QString checkOnce(QWidget* root, const QDir& folder, const QString& name, const QList<const QWidget*>& whole)
{
    const ScreenCheck check(root, whole);
    if (check.faults().isEmpty())
        return {};
    const QString file = folder.filePath(name + u'-' + Utils::language + QStringLiteral("-faults.png"));
    check.marked().save(file);
    return QStringLiteral("%1-%2 (%3x%4), marked in %5:\n%6")
        .arg(name, Utils::language)
        .arg(root->width())
        .arg(root->height())
        .arg(file, check.report());
}

QString ScreenCheck::run(QWidget* root, const QDir& folder, const QString& name, const QList<int>& widths, const QList<const QWidget*>& whole)
{
    QStringList reports;
    if (const QString shown = checkOnce(root, folder, name, whole); !shown.isEmpty())
        reports << shown;
    const QSize size = root->size();
    for (const int width : widths) {
        if (!root->isWindow() || width == size.width())
            continue;
        root->resize(width, size.height());
        QTest::qWait(100);
        if (const QString shown = checkOnce(root, folder, name + u'-' + QString::number(width), whole); !shown.isEmpty())
            reports << shown;
    }
    if (root->size() != size) {
        root->resize(size);
        QTest::qWait(100);
    }
    return reports.join(u'\n');
}

void ScreenCheck::verify(QWidget* root, const QDir& folder, const QString& name, const QList<int>& widths)
{
    const QString report = run(root, folder, name, widths);
    QVERIFY2(report.isEmpty(), qPrintable(report));
}

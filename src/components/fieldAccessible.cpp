/*
 * Exposes a QLineEdit to accessibility as an editable text node. Reads go through shownText, so a
 * password field reports stars of the same length and a no-echo field reports nothing, while
 * counts use the real text length. Every text change from insertText, deleteText, replaceText or
 * setText of the value goes through edit. edit selects the range and deletes or inserts on the
 * line edit itself. Selection calls map to the line edit's single selection, at index 0.
 */
#include "components/fieldAccessible.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QtMath>

FieldAccessible::FieldAccessible(QLineEdit* editor, bool hintIsValue)
    : KitWidgetAccessible(editor, QAccessible::EditableText)
    , m_hintIsValue(hintIsValue)
{
    addControllingSignal(QStringLiteral("textChanged(QString)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit* FieldAccessible::editor() const
{
    // The widget is always the line edit given to the constructor.
    return static_cast<QLineEdit*>(widget());
}

void* FieldAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    // Every other interface comes from QAccessibleWidget.
    return QAccessibleWidget::interface_cast(type);
}

QString FieldAccessible::shownText() const
{
    switch (editor()->echoMode()) {
    case QLineEdit::Normal: return editor()->text();
    case QLineEdit::NoEcho: return {};
    // Password and PasswordEchoOnEdit modes: for example, "abc" reads as "***".
    default: return QString(editor()->text().size(), u'*');
    }
}

QString FieldAccessible::text(QAccessible::Text kind) const
{
    // For example, an empty hour field whose hint is "12" and whose hint is the value reads "12".
    // Without that flag, an empty field reads an empty string.
    if (kind == QAccessible::Value)
        return editor()->text().isEmpty() && m_hintIsValue ? editor()->placeholderText() : shownText();
    const QString own = QAccessibleWidget::text(kind);
    // The hint serves as the description only when it is not the value and no own description is
    // set.
    return own.isEmpty() && kind == QAccessible::Description && !m_hintIsValue ? editor()->placeholderText() : own;
}

void FieldAccessible::setText(QAccessible::Text kind, const QString& text)
{
    // Setting the value replaces the whole text, from 0 to characterCount.
    if (kind == QAccessible::Value)
        replaceText(0, characterCount(), text);
    else
        QAccessibleWidget::setText(kind, text);
}

QAccessible::State FieldAccessible::state() const
{
    QAccessible::State s = KitWidgetAccessible::state();
    s.readOnly = editor()->isReadOnly();
    s.editable = !s.readOnly;
    // Any mode other than Normal counts as a password edit, NoEcho included.
    s.passwordEdit = editor()->echoMode() != QLineEdit::Normal;
    s.selectableText = true;
    return s;
}

void FieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // Only index 0 exists. With no selection, both offsets stay 0.
    if (selectionIndex != 0 || !editor()->hasSelectedText())
        return;
    *startOffset = editor()->selectionStart();
    *endOffset = editor()->selectionEnd();
}

int FieldAccessible::selectionCount() const
{
    return editor()->hasSelectedText() ? 1 : 0;
}

void FieldAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void FieldAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        editor()->deselect();
}

void FieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // The length is end minus start: (2, 5) selects 3 characters.
    if (selectionIndex == 0)
        editor()->setSelection(startOffset, endOffset - startOffset);
}

int FieldAccessible::cursorPosition() const
{
    return editor()->cursorPosition();
}

void FieldAccessible::setCursorPosition(int position)
{
    editor()->setCursorPosition(position);
}

QString FieldAccessible::text(int startOffset, int endOffset) const
{
    // A reversed range gives an empty string. The text is read from the shown text, so it is
    // masked in password fields.
    return startOffset > endOffset ? QString() : shownText().mid(startOffset, endOffset - startOffset);
}

int FieldAccessible::characterCount() const
{
    // The real text length. It equals the shown length except in NoEcho, where the shown text is
    // empty.
    return int(editor()->text().size());
}

// Measured from the caret, which the line edit places with its alignment
// and scrolling.
QRect FieldAccessible::characterRect(int offset) const
{
    const QString shown = shownText();
    // An offset outside the shown text, which covers any offset in NoEcho, gives an empty rect.
    if (offset < 0 || offset >= shown.size())
        return {};
    const QFontMetricsF metrics(editor()->font());
    const QRect caret = editor()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // With the caret centred at x 50 and the cursor at 4, offset 2 lies at 50 + advance("ab") -
    // advance("abcd"), that is, the width of "cd" to the left of the caret.
    const double x = caret.center().x() + metrics.horizontalAdvance(shown.left(offset))
        - metrics.horizontalAdvance(shown.left(editor()->cursorPosition()));
    const QRect box(int(x), caret.top(), qCeil(metrics.horizontalAdvance(shown.at(offset))), caret.height());
    // Moved from the editor's coordinates to screen coordinates.
    return box.translated(editor()->mapToGlobal(QPoint(0, 0)));
}

int FieldAccessible::offsetAtPoint(const QPoint& point) const
{
    // The point comes in screen coordinates and is mapped into the editor first.
    return editor()->cursorPositionAt(editor()->mapFromGlobal(point));
}

void FieldAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    editor()->setCursorPosition(endIndex);
    // The end is visited first, then the start, which leaves the caret at the start.
    editor()->setCursorPosition(startIndex);
}

QString FieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    // No attributes are kept, so a single run spans the whole text.
    return {};
}

void FieldAccessible::deleteText(int startOffset, int endOffset)
{
    edit(startOffset, endOffset, {});
}

void FieldAccessible::insertText(int offset, const QString& text)
{
    edit(offset, offset, text);
}

void FieldAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    edit(startOffset, endOffset, text);
}

// Selects the range and types over it, through the field's mask and
// validator.
void FieldAccessible::edit(int startOffset, int endOffset, const QString& text)
{
    QLineEdit* line = editor();
    // With 5 characters, (2, 7) and (4, 2) are both rejected.
    const bool inRange = startOffset >= 0 && startOffset <= endOffset && endOffset <= characterCount();
    // Does nothing for a read-only or disabled field, a bad range, or an empty insert at a single
    // point.
    if (line->isReadOnly() || !line->isEnabled() || !inRange || (startOffset == endOffset && text.isEmpty()))
        return;
    line->setSelection(startOffset, endOffset - startOffset);
    // Empty text with a range deletes the selected range; otherwise the text replaces it.
    if (text.isEmpty())
        line->del();
    else
        line->insert(text);
}

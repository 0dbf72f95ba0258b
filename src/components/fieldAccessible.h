#pragma once

#include "components/kitWidgetAccessible.h"

class QLineEdit;

// A line edit: its value is the typed text as the field shows it, its hint
// the description; in a field whose shown hint is the value in effect (an
// hour field that shows the current hour) the hint is the value while no
// text is typed. Text, caret, selection and editing go to the line edit as
// on Qt's own node; an edit goes in as typed keys do, so the field's own
// handler sees it.
class FieldAccessible : public KitWidgetAccessible, public QAccessibleTextInterface, public QAccessibleEditableTextInterface
{
public:
    FieldAccessible(QLineEdit* editor, bool hintIsValue);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* editor() const;
    // The typed text as the field shows it: masked in a password field.
    QString shownText() const;
    void edit(int startOffset, int endOffset, const QString& text);

    bool m_hintIsValue;
};

/*
 * Rebuilds Qt's tab order for one box from the widget tree. collect gathers the shown descendants
 * that take Tab, in depth-first child order. neighbour finds the nearest such field just outside
 * the box on each side, and follow links them all with setTabOrder. holdEntry marks a box with a
 * dynamic property, which isAmongFields reads while it walks up a widget's parents.
 */
#include "components/tabChain.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

// The dynamic property name that holdEntry sets and isAmongFields reads; the two must use the same
// name.
const char* const entryMark = "kelvaroEntryBox";

bool holdsTypedField(const QWidget* box)
{
    return box->findChild<QLineEdit*>() || box->findChild<QAbstractSpinBox*>() || box->findChild<QTextEdit*>()
        || box->findChild<QPlainTextEdit*>();
}

// A widget that Tab stops at itself, not through a proxy.
bool takesTab(const QWidget* widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy();
}

// A child that Tab can reach now or once its box shows.
QWidget* reachable(QObject* child)
{
    auto* widget = qobject_cast<QWidget*>(child);
    // Windows and hidden widgets are passed over, and so is everything they contain.
    return widget && !widget->isWindow() && !widget->isHidden() ? widget : nullptr;
}

void collect(QWidget* box, QList<QWidget*>& fields)
{
    for (QObject* child : box->children()) {
        if (QWidget* widget = reachable(child)) {
            if (takesTab(widget))
                fields.append(widget);
            collect(widget, fields);
        }
    }
}

// The first or, when last, the last field of box, box itself included.
QWidget* endField(QWidget* box, bool last)
{
    // Searching forward, box comes before its children; searching backward, the last child field
    // wins and box is only the fallback, which mirrors preorder.
    if (!last && takesTab(box))
        return box;
    const QObjectList& children = box->children();
    for (qsizetype i = 0; i < children.size(); ++i) {
        QWidget* widget = reachable(children.at(last ? children.size() - 1 - i : i));
        if (QWidget* field = widget ? endField(widget, last) : nullptr)
            return field;
    }
    return last && takesTab(box) ? box : nullptr;
}

// The field the tree has next to box, before or after it, outside it and
// its boxes.
QWidget* neighbour(QWidget* box, bool before)
{
    // Climbs the ancestors up to the window and tries each level's siblings nearest first, so the
    // closest outside field wins.
    for (QWidget* widget = box; !widget->isWindow() && widget->parentWidget(); widget = widget->parentWidget()) {
        const QObjectList& siblings = widget->parentWidget()->children();
        const qsizetype at = siblings.indexOf(widget);
        for (qsizetype i = before ? at - 1 : at + 1; i >= 0 && i < siblings.size(); i += before ? -1 : 1) {
            QWidget* sibling = reachable(siblings.at(i));
            if (QWidget* field = sibling ? endField(sibling, before) : nullptr)
                return field;
        }
    }
    return nullptr;
}

}

void TabChain::follow(QWidget* box)
{
    QList<QWidget*> fields;
    collect(box, fields);
    if (fields.isEmpty())
        return;
    // Ends the chain at the field after box, so Tab leaves box where the tree continues.
    if (QWidget* after = neighbour(box, false))
        fields.append(after);
    QWidget* previous = neighbour(box, true);
    for (QWidget* field : std::as_const(fields)) {
        if (previous)
            QWidget::setTabOrder(previous, field);
        previous = field;
    }
}

void TabChain::holdEntry(QWidget* box)
{
    box->setProperty(entryMark, true);
}

bool TabChain::isAmongFields(const QWidget* widget)
{
    // Any marked ancestor with a line edit, spin box or text edit below it answers true; a marked
    // ancestor without one is passed over.
    for (const QWidget* box = widget->parentWidget(); box; box = box->parentWidget())
        if (box->property(entryMark).toBool() && holdsTypedField(box))
            return true;
    return false;
}

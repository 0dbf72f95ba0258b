#pragma once

#include "components/accessibleControl.h"
#include "components/myText.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

// The nodes that a walk down the accessibility tree reaches, and what is
// wrong with the tree itself.
struct AccessibleTree
{
    QHash<const QObject*, QAccessibleInterface*> nodes;
    QStringList faults;

    explicit AccessibleTree(QWidget* root) { walk(QAccessible::queryAccessibleInterface(root)); }

    void walk(QAccessibleInterface* node)
    {
        nodes.insert(node->object(), node);
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            if (!child) {
                faults << QStringLiteral("%1 has no child %2").arg(node->object()->objectName()).arg(i);
                continue;
            }
            // Cells of an item view have no object of their own.
            if (!child->object())
                continue;
            if (!child->parent() || child->parent()->object() != node->object() || node->indexOfChild(child) != i)
                faults << QStringLiteral("%1 does not lead back to its parent").arg(child->object()->objectName());
            walk(child);
        }
    }

    // The node of widget, else of its nearest ancestor in the tree.
    QAccessibleInterface* holder(const QWidget* widget) const
    {
        for (const QWidget* w = widget; w; w = w->parentWidget()) {
            if (QAccessibleInterface* node = nodes.value(w))
                return node;
        }
        return nullptr;
    }
};

// Runs a named action of widget's node as assistive technology does;
// false when the node does not offer it.
inline bool accessibleAction(QWidget* widget, const QString& action)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    QAccessibleActionInterface* actions = node ? node->actionInterface() : nullptr;
    if (!actions || !actions->actionNames().contains(action))
        return false;
    actions->doAction(action);
    return true;
}

inline bool isControl(const QWidget* widget)
{
    if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget))
        return true;
    const auto* control = dynamic_cast<const AccessibleControl*>(widget);
    return control && control->canPress();
}

inline QString shownText(const QWidget* widget)
{
    if (const auto* text = qobject_cast<const MyText*>(widget))
        return text->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    return {};
}

inline QString describe(const QWidget* widget)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
}

// Every visible control is a node with a role and a name; every visible
// text is the name or description of its own node or of a node round it.
inline QStringList treeFaults(QWidget* root)
{
    const AccessibleTree tree(root);
    QStringList faults = tree.faults;
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        if (isControl(widget)) {
            const QAccessibleInterface* node = tree.nodes.value(widget);
            if (!node)
                faults << describe(widget) + QStringLiteral(" is not in the tree");
            else if (node->role() == QAccessible::Client || node->role() == QAccessible::NoRole || node->text(QAccessible::Name).isEmpty())
                faults << describe(widget) + QStringLiteral(" has no role or name");
        }
        const QString text = shownText(widget);
        if (text.isEmpty())
            continue;
        const QAccessibleInterface* node = tree.holder(widget);
        const bool spoken = node
            && (node->text(QAccessible::Name).contains(text, Qt::CaseInsensitive)
                || node->text(QAccessible::Description).contains(text, Qt::CaseInsensitive));
        if (!spoken)
            faults << describe(widget) + QStringLiteral(" shows \"%1\", which the tree lacks").arg(text);
    }
    return faults;
}


#pragma once

#include "components/accessibleControl.h"
#include "components/iconView.h"
#include "components/kitAccessibility.h"
#include "components/logoWithNamed.h"
#include "components/mySliverAppBar.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "components/overlayHost.h"
#include "components/pageAppBar.h"
#include "components/toggleSwitch.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QComboBox>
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

// What a person sees of widget: its text, or the name of a named icon.
inline QString shownText(const QWidget* widget)
{
    if (const auto* text = qobject_cast<const MyText*>(widget))
        return text->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (qobject_cast<const IconView*>(widget))
        return widget->accessibleName();
    return {};
}

inline QString describe(const QWidget* widget)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
}

inline bool speaks(const QAccessibleInterface* node, const QString& text)
{
    return node
        && (node->text(QAccessible::Name).contains(text, Qt::CaseInsensitive)
            || node->text(QAccessible::Description).contains(text, Qt::CaseInsensitive));
}

// The title that page shows in a title view of the kit, if any.
inline QString pageTitle(const QWidget* page)
{
    for (const QWidget* view : page->findChildren<QWidget*>()) {
        const MyText* title = nullptr;
        if (const auto* bar = qobject_cast<const PageAppBar*>(view))
            title = bar->titleView();
        else if (const auto* sliver = qobject_cast<const MySliverAppBar*>(view))
            title = sliver->titleView();
        else if (qobject_cast<const LogoWithNamed*>(view))
            title = view->findChild<MyText*>();
        if (title && title->isVisible() && !title->text().isEmpty())
            return title->text();
    }
    return {};
}

// What each navigator shows as its one route: a dialog or sheet has a
// name; a page named is named by the title it shows. Nothing that a route
// or a slid-in drawer covers is in the tree or takes an action.
inline QStringList routeFaults(QWidget* root, const AccessibleTree& tree)
{
    QStringList faults;
    QList<Navigator*> navigators = root->findChildren<Navigator*>();
    if (auto* own = qobject_cast<Navigator*>(root))
        navigators.prepend(own);
    for (Navigator* navigator : std::as_const(navigators)) {
        const QList<QWidget*> shown = navigator->shownRoutes();
        if (!navigator->isVisible() || shown.isEmpty())
            continue;
        QWidget* live = shown.last();
        const QAccessibleInterface* node = tree.nodes.value(live);
        const QString name = node ? node->text(QAccessible::Name) : QString();
        if (qobject_cast<OverlayHost*>(live) && node && name.isEmpty())
            faults << describe(live) + QStringLiteral(" is a dialog or sheet with no name");
        const QString title = qobject_cast<OverlayHost*>(live) || name.isEmpty() ? QString() : pageTitle(live);
        if (!title.isEmpty() && title.compare(name, Qt::CaseInsensitive) != 0)
            faults << describe(live) + QStringLiteral(" is announced \"%1\", not by its title \"%2\"").arg(name, title);
    }
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisible() || !isControl(widget) || !KitAccessibility::isCovered(widget))
            continue;
        QAccessibleInterface* covered = QAccessible::queryAccessibleInterface(widget);
        const QAccessibleActionInterface* actions = covered ? covered->actionInterface() : nullptr;
        // Qt's own nodes of fields still take the focus.
        const QStringList taken = actions ? actions->actionNames() : QStringList();
        if (!taken.isEmpty() && taken != QStringList {QAccessibleActionInterface::setFocusAction()})
            faults << describe(widget) + QStringLiteral(" takes \"%1\" under a covering route").arg(taken.join(u','));
    }
    for (auto it = tree.nodes.cbegin(); it != tree.nodes.cend(); ++it) {
        const auto* widget = qobject_cast<const QWidget*>(it.key());
        if (widget && KitAccessibility::isCovered(widget))
            faults << describe(widget) + QStringLiteral(" is in the tree under a covering route");
    }
    return faults;
}

// Whether widget lies wholly outside the viewport of a scroll area round it.
inline bool scrolledOut(const QWidget* widget)
{
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(up);
        const QWidget* viewport = area ? area->viewport() : nullptr;
        if (viewport && viewport->isAncestorOf(widget) && !viewport->rect().intersects(QRect(widget->mapTo(viewport, QPoint()), widget->size())))
            return true;
    }
    return false;
}

// The last of tiles wholly above viewport's view and the first wholly in it.
template <class T>
std::pair<T*, T*> aboveAndInView(const QWidget* viewport, const QList<T*>& tiles)
{
    const QRect view(viewport->mapToGlobal(QPoint()), viewport->size());
    std::pair<T*, T*> found { nullptr, nullptr };
    for (T* tile : tiles) {
        const QRect at(tile->mapToGlobal(QPoint()), tile->size());
        if (at.bottom() < view.top())
            found.first = tile;
        else if (!found.second && view.contains(at))
            found.second = tile;
    }
    return found;
}

// Widgets whose node stays Qt's own: a bare QWidget holding others, which
// Qt's factory serves before any other (what it holds says what it is), and
// a drop-down with Qt's list of choices.
inline bool keepsQtsNode(const QWidget* widget)
{
    return widget->metaObject() == &QWidget::staticMetaObject || qobject_cast<const QComboBox*>(widget);
}

// What a reader reads or presses of a list is offscreen and takes no action
// once the list has scrolled it out of view.
inline QStringList scrolledOutFaults(const AccessibleTree& tree)
{
    QStringList faults;
    for (auto it = tree.nodes.cbegin(); it != tree.nodes.cend(); ++it) {
        const auto* widget = qobject_cast<const QWidget*>(it.key());
        QAccessibleInterface* node = it.value();
        const QAccessibleActionInterface* actions = node->actionInterface();
        const QStringList taken = actions ? actions->actionNames() : QStringList();
        if (!widget || !widget->isVisible() || keepsQtsNode(widget) || (node->text(QAccessible::Name).isEmpty() && taken.isEmpty())
            || !scrolledOut(widget))
            continue;
        QStringList wrong;
        if (!node->state().offscreen)
            wrong << QStringLiteral("is read as shown");
        if (!taken.isEmpty())
            wrong << QStringLiteral("takes \"%1\"").arg(taken.join(u','));
        if (!wrong.isEmpty())
            faults << describe(widget) + u' ' + wrong.join(QStringLiteral(" and ")) + QStringLiteral(", though its list has scrolled it out of view");
    }
    return faults;
}

// A switch with texts beside it is named by one of them.
inline bool namedByItsLabel(const ToggleSwitch* toggle, const QAccessibleInterface* node)
{
    QStringList beside;
    for (const QObject* sibling : toggle->parentWidget()->children()) {
        if (const auto* text = qobject_cast<const MyText*>(sibling); text && text->isVisible())
            beside << text->text();
    }
    return beside.isEmpty() || beside.contains(node->text(QAccessible::Name), Qt::CaseInsensitive);
}

// Every visible control is a node with a role and a name, a checkable one
// says whether it is on, a switch is named by the text beside it; every
// visible text or named icon is the name or description of its own node or
// of a node round it, but a decorative one, which none reads; what a route
// covers is not there (routeFaults); what a list has scrolled out of view is
// offscreen (scrolledOutFaults).
inline QStringList treeFaults(QWidget* root)
{
    const AccessibleTree tree(root);
    QStringList faults = tree.faults + routeFaults(root, tree) + scrolledOutFaults(tree);
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisible() || KitAccessibility::isCovered(widget))
            continue;
        if (isControl(widget)) {
            const QAccessibleInterface* node = tree.nodes.value(widget);
            const auto* button = qobject_cast<const QAbstractButton*>(widget);
            const auto* toggle = qobject_cast<const ToggleSwitch*>(widget);
            if (!node)
                faults << describe(widget) + QStringLiteral(" is not in the tree");
            else if (node->role() == QAccessible::Client || node->role() == QAccessible::NoRole || node->text(QAccessible::Name).isEmpty())
                faults << describe(widget) + QStringLiteral(" has no role or name");
            else if (button && button->isCheckable() && (!node->state().checkable || node->state().checked != button->isChecked()))
                faults << describe(widget) + QStringLiteral(" does not say whether it is on");
            else if (toggle && !namedByItsLabel(toggle, node))
                faults << describe(widget) + QStringLiteral(" is named \"%1\", not by the text beside it").arg(node->text(QAccessible::Name));
        }
        const QString text = shownText(widget);
        if (text.isEmpty())
            continue;
        const QAccessibleInterface* node = tree.holder(widget);
        if (MyText::isDecorative(text)) {
            if (speaks(node, text))
                faults << describe(widget) + QStringLiteral(" is decorative, yet read: \"%1\"").arg(text);
        } else if (!speaks(node, text)) {
            faults << describe(widget) + QStringLiteral(" shows \"%1\", which the tree lacks").arg(text);
        }
    }
    return faults;
}

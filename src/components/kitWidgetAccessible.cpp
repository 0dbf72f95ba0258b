/*
 * Works out the base node's offscreen flag and its action gate, both recomputed at each query from
 * KitAccessibility's geometry and cover checks.
 */
#include "components/kitWidgetAccessible.h"

#include "components/kitAccessibility.h"

QAccessible::State KitWidgetAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.offscreen = KitAccessibility::isOffscreen(widget());
    return s;
}

QStringList KitWidgetAccessible::actionNames() const
{
    return offered(QAccessibleWidget::actionNames());
}

void KitWidgetAccessible::doAction(const QString& action)
{
    // An action the gate hides is dropped rather than passed on.
    if (actionNames().contains(action))
        QAccessibleWidget::doAction(action);
}

QStringList KitWidgetAccessible::offered(const QStringList& actions) const
{
    const QWidget* w = widget();
    return KitAccessibility::isCovered(w) || KitAccessibility::isOffscreen(w) ? QStringList() : actions;
}

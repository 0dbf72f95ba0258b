#pragma once

#include <QAccessible>
#include <QString>

// What a widget that paints its own text or control tells assistive
// technology. The kit's accessibility factory serves every widget that
// implements it: a node of the role, whose children are only the buttons
// and fields placed right inside the widget, named by accessibleText() (the
// widget's accessibleName() wins when set), with a press action while
// canPress() holds, and a named long-press action while longPressName()
// is set.
class AccessibleControl
{
public:
    virtual ~AccessibleControl() = default;

    virtual QAccessible::Role accessibleRole() const = 0;
    virtual QString accessibleText() const = 0;
    virtual QString accessibleDetail() const { return {}; }
    // Adds what the widget's own state does not say (checked, ...).
    virtual void addAccessibleState(QAccessible::State& state) const { Q_UNUSED(state); }
    virtual bool canPress() const { return false; }
    // Runs the same handler as a tap.
    virtual void press() {}
    // The name of the long press's action while it has one.
    virtual QString longPressName() const { return {}; }
    // Runs the same handler as a long press.
    virtual void longPress() {}
};

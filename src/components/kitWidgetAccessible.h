#pragma once

#include <QAccessibleWidget>

// The base of the kit's nodes. What a list has scrolled out of view (or a
// strip of pages slid away) is offscreen, and like what a route covers it
// offers no action: a reader neither reads it as shown nor presses it where
// the screen does not show it. Both are worked out only when asked.
class KitWidgetAccessible : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

protected:
    // actions, while the widget is on the screen and no route covers it;
    // else none.
    QStringList offered(const QStringList& actions) const;
};

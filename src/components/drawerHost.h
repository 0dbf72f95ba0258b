#pragma once

#include <QWidget>

// A hub whose pages may sit beside a docked panel or under a slide-in
// drawer. App bars of its pages find it among their ancestors and show a
// menu button while the drawer slides in. The page under the slid-in
// drawer is covered as under a dialog: readers do not reach it.
class DrawerHost : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual bool drawerSlidesIn() const = 0;
    virtual void openDrawer() = 0;
    // The page the slid-in drawer lies over now, or nullptr.
    virtual QWidget* coveredPage() const = 0;

    // The host of widget, or nullptr.
    static DrawerHost* of(const QWidget* widget);

Q_SIGNALS:
    void drawerLayoutChanged();
};

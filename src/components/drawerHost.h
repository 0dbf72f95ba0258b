#pragma once

#include <QWidget>

// A hub whose pages may sit beside a docked panel or under a slide-in
// drawer. App bars of its pages find it among their ancestors and show a
// menu button while the drawer slides in.
class DrawerHost : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual bool drawerSlidesIn() const = 0;
    virtual void openDrawer() = 0;

    // The host of widget, or nullptr.
    static DrawerHost* of(const QWidget* widget);

Q_SIGNALS:
    void drawerLayoutChanged();
};

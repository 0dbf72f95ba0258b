/*
 * Finds the nearest DrawerHost up a widget's parent chain, starting from its parent.
 */
#include "components/drawerHost.h"

DrawerHost* DrawerHost::of(const QWidget* widget)
{
    for (QWidget* up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget()) {
        if (auto* host = qobject_cast<DrawerHost*>(up))
            return host;
    }
    return nullptr;
}

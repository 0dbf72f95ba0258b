#pragma once

#include "components/iconView.h"

#include <QList>
#include <QWidget>
#include <functional>

// The shell's bottom navigation: icon-only items, the selected one in the
// accent colour.
class BottomBar : public QWidget
{
    Q_OBJECT
public:
    BottomBar(QList<Icon> icons, int selected, std::function<void(int)> onTap, QWidget* parent = nullptr);
};

#pragma once

#include "components/iconView.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

// One item of the bottom navigation: its icon and the title of its tab,
// the translation of titleKey (following the language) or else the fixed
// title.
struct BottomTab
{
    Icon icon;
    QString titleKey {};
    QString title {};
};

// The shell's bottom navigation: icon-only items named by their tab's
// title, the selected one in the accent colour.
class BottomBar : public QWidget
{
    Q_OBJECT
public:
    BottomBar(const QList<BottomTab>& tabs, int selected, std::function<void(int)> onTap, QWidget* parent = nullptr);
};

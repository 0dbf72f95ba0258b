#pragma once

#include "components/iconView.h"
#include "components/inkTile.h"

// One action of an action sheet: icon, gap and label, centred.
class CupertinoAction : public InkTile
{
    Q_OBJECT
public:
    CupertinoAction(Icon icon, std::function<void()> onTap, const QString& label, QWidget* parent = nullptr);
};

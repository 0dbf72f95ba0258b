#pragma once

#include "components/labeledRow.h"
#include "components/toggleSwitch.h"

// The pick-up row of the branch card: "Авч явна" and its switch.
class BranchInfoSwitchListTile : public LabeledRow
{
    Q_OBJECT
public:
    BranchInfoSwitchListTile(bool value, std::function<void(bool)> onChanged, const Corners& corners, QWidget* parent = nullptr);

    ToggleSwitch* toggle() const { return static_cast<ToggleSwitch*>(trailing()); }
};

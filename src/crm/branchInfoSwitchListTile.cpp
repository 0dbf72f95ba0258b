/*
 * Builds the pick-up row: a LabeledRow whose trailing toggle, named isPickup, reports each change
 * to onChanged.
 */
#include "crm/branchInfoSwitchListTile.h"

BranchInfoSwitchListTile::BranchInfoSwitchListTile(bool value, std::function<void(bool)> onChanged, const Corners& corners,
    QWidget* parent)
    : LabeledRow(QStringLiteral("Авч явна"), new ToggleSwitch(QStringLiteral("isPickup"), value, std::move(onChanged)), corners, true,
        parent)
{
}

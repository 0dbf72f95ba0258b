/*
 * Builds a branch hour row by giving LabeledRow a 100 wide DurationField made from the label, the
 * optional current value as hh:mm text, and the callback.
 */
#include "crm/branchInfoDurationListTile.h"

#include "core/formats.h"

static DurationField* hourField(const QString& label, std::optional<DurationField::Duration> value,
    std::function<void(DurationField::Duration)> onTime)
{
    // An absent value passes an empty string instead of a formatted time.
    auto* field = new DurationField(label, value ? Utils::durationToStringHhmm(*value) : QString(), std::move(onTime));
    field->setFixedWidth(100);
    return field;
}

BranchInfoDurationListTile::BranchInfoDurationListTile(const QString& label, std::optional<DurationField::Duration> value,
    std::function<void(DurationField::Duration)> onTime, const Corners& corners, QWidget* parent)
    : LabeledRow(label, hourField(label, value, std::move(onTime)), corners, true, parent)
{
}

#pragma once

#include "backOffice/durationField.h"
#include "components/labeledRow.h"

// An hour row of the branch card: the label and a 100 wide "##:##" field,
// empty, with the current value as its hint. A valid time of day under 24
// hours is handed to onTime.
class BranchInfoDurationListTile : public LabeledRow
{
    Q_OBJECT
public:
    BranchInfoDurationListTile(const QString& label, std::optional<DurationField::Duration> value,
        std::function<void(DurationField::Duration)> onTime, const Corners& corners, QWidget* parent = nullptr);

    DurationField* field() const { return static_cast<DurationField*>(trailing()); }
};

#pragma once

#include "components/segmentedControl.h"

// A two-way switch over the kit's segments, labels in capitals, starting at
// value; choosing the other segment reports its index.
class SegmentedSwitch : public SegmentedControl
{
    Q_OBJECT
public:
    SegmentedSwitch(const QString& first, const QString& second, int value, std::function<void(int)> onChanged,
        double fontSize = 14, QWidget* parent = nullptr);

private:
    std::function<void(int)> m_changed;
};

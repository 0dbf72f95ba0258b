/*
 * Wraps a two-segment control so that the caller's callback hears only of choices made after
 * construction.
 */
#include "components/segmentedSwitch.h"

SegmentedSwitch::SegmentedSwitch(const QString& first, const QString& second, int value, std::function<void(int)> onChanged,
    double fontSize, QWidget* parent)
    : SegmentedControl({ first.toUpper(), second.toUpper() }, fontSize, [this](int index) {
        if (m_changed)
            m_changed(index);
    }, parent)
{
    setObjectName(QStringLiteral("SegmentedSwitch"));
    // m_changed is still empty here, so the starting value is not reported; a value of 0 is
    // already selected and changes nothing.
    select(value);
    m_changed = std::move(onChanged);
}

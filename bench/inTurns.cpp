/*
 * Times each side once per round, in order, and records every duration in milliseconds in that
 * side's own series, so the sides of one round meet the same load. Callers then read each side's
 * median or longest time.
 */
#include "inTurns.h"

#include "core/jsonText.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdlib>
#include <utility>

InTurns::InTurns(std::vector<Side> sides)
    : m_sides(std::move(sides))
    , m_ms(m_sides.size())
{
}

void InTurns::round()
{
    // The number handed to every side is the count of rounds already timed, starting at 0, so a
    // side can index per-round inputs with it.
    const int number = roundsTaken();
    for (std::size_t s = 0; s < m_sides.size(); ++s) {
        QElapsedTimer timer;
        timer.start();
        m_sides[s](number);
        m_ms[s].push_back(timer.nsecsElapsed() / 1e6);
    }
}

void InTurns::rounds(int count)
{
    for (int r = 0; r < count; ++r)
        round();
}

int InTurns::roundsTaken() const
{
    return int(m_ms.front().size());
}

double InTurns::medianMs(std::size_t side) const
{
    std::vector<double> times = m_ms.at(side);
    // This is the upper median: with four times it picks index 2 of the partly sorted copy.
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

double InTurns::longestMs(std::size_t side) const
{
    const std::vector<double>& times = m_ms.at(side);
    return *std::max_element(times.begin(), times.end());
}

void InTurns::bareParse(const QByteArray& reply)
{
    // Checking the result keeps the parse from being optimised away, and an empty result stops the
    // whole run.
    if (Json::parse(reply.begin(), reply.end()).empty())
        std::abort();
}

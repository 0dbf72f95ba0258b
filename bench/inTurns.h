#pragma once

#include <QByteArray>
#include <cstddef>
#include <functional>
#include <vector>

// Times a figure and its baselines one after another, a round at a time, so
// that all of them meet the same load. Each side is handed the round's number.
class InTurns
{
public:
    using Side = std::function<void(int round)>;

    explicit InTurns(std::vector<Side> sides);

    // Times every side once, in their order.
    void round();
    void rounds(int count);
    int roundsTaken() const;
    double medianMs(std::size_t side) const;
    double longestMs(std::size_t side) const;

    // The baseline that shares no code with the app: the bare parse of a
    // fixed reply.
    static void bareParse(const QByteArray& reply);

private:
    std::vector<Side> m_sides;
    std::vector<std::vector<double>> m_ms;
};

// A figure with its two baselines of the same turns: the plain repaint of
// what it shows and the bare parse.
struct TimedFigure
{
    double ms = 0;
    double repaintMs = 0;
    double parseMs = 0;
    double ratio() const { return ms / repaintMs; }
    double parseRatio() const { return ms / parseMs; }
};

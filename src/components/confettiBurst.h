#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QList>
#include <QPointF>
#include <QTimer>
#include <QWidget>

// Paper pieces shot out of one point at the top of the view in every
// direction, falling back under gravity. Lets presses through.
class ConfettiBurst : public QWidget
{
    Q_OBJECT
public:
    explicit ConfettiBurst(int count = 90, QWidget* parent = nullptr);

    // A new burst from the top centre; the pieces fly until stop.
    void start();
    void stop();
    bool isRunning() const { return m_frames.isActive(); }
    int pieceCount() const { return int(m_pieces.size()); }
    // Moves the burst to t seconds after its start.
    void setElapsed(double seconds);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Piece
    {
        QPointF velocity;
        QColor color;
        double spin = 0;
        double size = 8;
    };

    QPointF positionAt(const Piece& piece) const;

    int m_count;
    QList<Piece> m_pieces;
    QTimer m_frames;
    QElapsedTimer m_clock;
    double m_elapsed = 0;
};

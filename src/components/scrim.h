#pragma once

#include <QWidget>

// A dark translucent rounded panel that a light text or icon stands on over
// a picture; set under it with cover().
class Scrim : public QWidget
{
public:
    explicit Scrim(QWidget* parent);

    // Covers target, a sibling, with a margin of padding round it, just
    // under it.
    void cover(const QWidget* target, const QMargins& padding);

protected:
    void paintEvent(QPaintEvent* event) override;
};

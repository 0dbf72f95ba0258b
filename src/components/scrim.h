#pragma once

#include "core/spacing.h"

#include <QWidget>

// A dark translucent rounded panel that a light text or icon stands on over
// a picture; set under it with cover(), or lay them out inside it.
class Scrim : public QWidget
{
public:
    explicit Scrim(QWidget* parent, double radius = flexH);

    // Covers target, a sibling, with a margin of padding round it, just
    // under it.
    void cover(const QWidget* target, const QMargins& padding);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_radius;
};

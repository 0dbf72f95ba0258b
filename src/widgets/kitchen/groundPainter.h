#pragma once

#include <QColor>
#include <QObject>

class QWidget;

// Paints a widget's ground in one colour before the widget paints itself.
// Unlike a filled background it makes the widget no opaque child, so a
// grid of many cards keeps no region of them to paint round.
class GroundPainter : public QObject
{
    Q_OBJECT
public:
    GroundPainter(const QColor& color, QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QColor m_color;
};

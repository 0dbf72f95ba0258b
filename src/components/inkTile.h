#pragma once

#include "core/styles.h"

#include <QTimer>
#include <QWidget>
#include <functional>

// A row with a rounded fill that reacts to taps and long presses with ink
// feedback inside its corners. The base of the list rows.
class InkTile : public QWidget
{
    Q_OBJECT
public:
    explicit InkTile(QWidget* parent = nullptr);

    void setFill(const QColor& fill);
    void setCorners(const Corners& corners);
    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }
    void setOnLongPress(std::function<void()> onLongPress) { m_onLongPress = std::move(onLongPress); }
    // The fill covers this part of the view (the rest stays clear).
    void setFillRect(std::function<QRect()> area) { m_area = std::move(area); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect fillArea() const { return m_area ? m_area() : rect(); }

    QColor m_fill = Qt::transparent;
    Corners m_corners;
    std::function<void()> m_onTap;
    std::function<void()> m_onLongPress;
    std::function<QRect()> m_area;
    QTimer m_longPress;
    bool m_pressed = false;
    bool m_longPressed = false;
};

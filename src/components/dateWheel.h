#pragma once

#include "components/paintedInk.h"

#include <QWidget>
#include <functional>

// One wheel of a date picker: a column of numbers turned by the mouse wheel,
// a vertical drag or the arrow keys; the middle row is the chosen value.
class DateWheel : public QWidget, public PaintedInk
{
    Q_OBJECT
public:
    DateWheel(const QString& name, int minimum, int maximum, QWidget* parent = nullptr);

    int value() const { return m_value; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    // Sets the value without reporting it; it is clamped to the range.
    void setValue(int value);
    void setMaximum(int maximum);
    // A turn by the user: moves by steps and reports the new value.
    void turn(int steps);
    void setOnTurned(std::function<void(int)> onTurned) { m_onTurned = std::move(onTurned); }

    QSize sizeHint() const override { return {80, 200}; }

    // The chosen value; its faded neighbours only hint at the wheel.
    QList<QRect> paintedInk() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateAccessibleValue();

    QString m_name;
    int m_minimum;
    int m_maximum;
    int m_value;
    int m_dragY = 0;
    int m_wheelRest = 0;
    std::function<void(int)> m_onTurned;
};

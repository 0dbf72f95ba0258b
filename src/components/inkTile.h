#pragma once

#include "components/accessibleControl.h"
#include "components/myText.h"
#include "core/styles.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

// A row with a rounded fill that reacts to taps and long presses with ink
// feedback inside its corners. The base of the list rows. With a tap it
// takes the focus by Tab, Enter or Space tap it, and readers see a button
// named by its visible texts; a text that changes by itself (a clock) is
// its description instead, so that the name stays still.
class InkTile : public QWidget, public AccessibleControl
{
    Q_OBJECT
public:
    explicit InkTile(QWidget* parent = nullptr);

    void setFill(const QColor& fill);
    void setCorners(const Corners& corners);
    void setOnTap(std::function<void()> onTap);
    void setOnLongPress(std::function<void()> onLongPress) { m_onLongPress = std::move(onLongPress); }
    // The fill covers this part of the view (the rest stays clear).
    void setFillRect(std::function<QRect()> area) { m_area = std::move(area); }

    void setLiveText(MyText* text) { m_live = text; }

    // Without a tap the row only shows: readers get its text, no button.
    QAccessible::Role accessibleRole() const override { return m_onTap ? QAccessible::Button : QAccessible::StaticText; }
    QString accessibleText() const override;
    QString accessibleDetail() const override;
    bool canPress() const override { return bool(m_onTap); }
    void press() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect fillArea() const { return m_area ? m_area() : rect(); }

    QColor m_fill = Qt::transparent;
    Corners m_corners;
    std::function<void()> m_onTap;
    std::function<void()> m_onLongPress;
    std::function<QRect()> m_area;
    QPointer<MyText> m_live;
    QTimer m_longPress;
    bool m_pressed = false;
    bool m_longPressed = false;
};

#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Watches for a press on a widget or within it: whether one is down, and a
// call once it is let go, queued after the release has reached its widget,
// so that the tap it ends sees what it began on. A finger counts by the
// mouse press Qt makes of its touch; any release or ended touch, wherever
// it lands, lets go.
class PressWatch : public QObject
{
public:
    PressWatch(QWidget* widget, std::function<void()> onRelease);

    bool isDown() const { return m_down; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isWithin(const QObject* watched) const;

    QWidget* m_widget;
    std::function<void()> m_onRelease;
    bool m_down = false;
};

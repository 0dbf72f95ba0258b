#pragma once

#include <QObject>

class Navigator;
class QInputDevice;
class QInputEvent;

// Keeps the rest of a tap gesture out of the route that the gesture opened
// or closed: a press within the double-click interval of the last press or
// release before a route changed reaches nothing in the navigator, nor does
// its release, so a double tap never answers the question its first tap
// opened. Each held press and release carries the guard on, so a run of taps
// is held however long it lasts while no gap reaches the interval; a
// deliberate tap after such a pause goes through. Times are the events' own,
// compared for one device only: each device keeps its clock.
class RouteTapGuard : public QObject
{
public:
    explicit RouteTapGuard(Navigator* navigator);

    // Sees an event at each widget it propagates to: the same time decides the same.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void routeChanged();
    bool holds(const QInputEvent& press) const;
    bool isInside(const QObject* watched) const;

    Navigator* m_navigator;
    // The last press or release that reached the navigator.
    const QInputDevice* m_lastDevice = nullptr;
    quint64 m_lastTime = 0;
    // That one when a route last changed, or the last press or release held since.
    const QInputDevice* m_guardDevice = nullptr;
    quint64 m_guardTime = 0;
    // The press now down was held: its release is too.
    bool m_holding = false;
};

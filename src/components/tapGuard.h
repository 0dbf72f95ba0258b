#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

class Navigator;
class QInputDevice;
class QPointerEvent;
class QWidget;

// Keeps a run of taps one gesture: a press within the double-click interval
// of the last press or release of the same device goes on the run. A press
// held by either rule below reaches nothing in the navigator, nor does its
// release. Times are the events' own, compared for one device only: each
// device keeps its clock.
// - Out of the route the run opened or closed: a press within the interval
//   of the last press or release before a route changed is held, so a
//   double tap never answers the question its first tap opened. Each press
//   and release held so carries that on, however long the run lasts while
//   no gap reaches the interval; a deliberate tap after such a pause goes
//   through.
// - On the widget the run began on: a later press of a run of taps at about
//   one spot that finds another widget there is held, and so is the rest of
//   the run. Once the first tap has taken its row off a list, or moved it
//   from under the finger, no tap of the run changes the row that moved in.
class TapGuard : public QObject
{
public:
    explicit TapGuard(Navigator* navigator);

    // Sees an event at each widget it propagates to: the same time decides the same.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void routeChanged();
    bool holdsForRoute(const QPointerEvent& press) const;
    bool holdsForRow(const QPointerEvent& press, const QWidget* watched);
    bool continuesRun(const QPointerEvent& press, QPointF spot) const;
    bool isInside(const QObject* watched) const;

    Navigator* m_navigator;
    // The last press or release that reached the navigator.
    const QInputDevice* m_lastDevice = nullptr;
    quint64 m_lastTime = 0;
    // That one when a route last changed, or the last press or release held since.
    const QInputDevice* m_guardDevice = nullptr;
    quint64 m_guardTime = 0;
    // The press now down was held, for a route or not: its release is too.
    bool m_holding = false;
    bool m_holdingForRoute = false;
    // The run of taps: where its first press was and the widget it found there.
    struct Run
    {
        QPointF spot;
        QPointer<QWidget> first;
    };
    Run m_run;
};

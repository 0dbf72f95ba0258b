#pragma once

class QAbstractScrollArea;
class QWidget;

// Makes area follow a one-finger drag and a mouse drag, with momentum once
// let go. A press reaches the row under it at once; once it turns into a
// drag the row is let go off itself, so that it takes no tap from it. The
// list stops at its ends.
void followFinger(QAbstractScrollArea* area);

// Leaves a drag that begins on widget, or within it, to widget: a list that
// follows the finger does not scroll with it.
void keepOwnDrags(QWidget* widget);

#pragma once

class QAbstractScrollArea;

// Makes area follow a one-finger drag and a mouse drag, with momentum once
// let go. A press reaches the row under it after a moment, or at once when
// let go without moving: a tap stays a tap, and a drag begun in that moment
// only scrolls. The list stops at its ends.
void followFinger(QAbstractScrollArea* area);

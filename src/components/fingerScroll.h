#pragma once

class QAbstractScrollArea;

// Makes area follow a one-finger drag and a mouse drag, with momentum once
// let go. A press reaches the row under it at once; once it turns into a
// drag the row is let go off itself, so that it takes no tap from it. The
// list stops at its ends.
void followFinger(QAbstractScrollArea* area);

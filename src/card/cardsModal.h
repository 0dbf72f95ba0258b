#pragma once

#include <qcoro/qcorotask.h>

// The card sheet for the current order: a tap on a card pays amount with
// it. It closes by its close button or the back key, or by itself once the
// order is paid, ready or completed.
QCoro::Task<void> cardsModal(double amount);

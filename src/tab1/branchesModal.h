#pragma once

#include <QWidget>
#include <qcoro/qcorotask.h>

// The pick-up branch sheet: DataProvider::pickupBranches under the header
// "select_branch_pickup"; a tap on a row closes the sheet and opens the
// menu of that branch. Completes when the sheet closes.
QCoro::Task<void> branchesModal();

// The sheet's height as a share of the safe-area height: one row of 56
// per branch with the header, at most 0.95.
double branchesSheetShare(int rows, int safeHeight);

#pragma once

class QWidget;

// Closes the route of overlay once it finds the current order paid, ready
// or completed: when first shown and at every change of DataProvider.
void closeOnceSettled(QWidget* overlay);

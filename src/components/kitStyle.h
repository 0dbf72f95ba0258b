#pragma once

#include <QString>

// The kit's look of Qt's own pieces that pages use as they are: drop-downs
// (closed and open), scroll bars and the file dialog, in the app's palette
// and font.
namespace KitStyle {
// The style sheet of those pieces.
QString sheet();
// Adds the sheet to the application's once; later calls do nothing.
void install();
}

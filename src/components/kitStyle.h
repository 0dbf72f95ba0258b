#pragma once

#include <QString>

// The kit's look of Qt's own pieces that pages use as they are: the app's
// dark palette, drop-downs (closed and open), scroll bars and the file
// dialog, in the app's palette and font; and the grounds of scroll areas.
namespace KitStyle {
// The style sheet of those pieces.
QString sheet();
// Gives the application the palette, the sheet and the scroll areas'
// grounds once; later calls do nothing.
void install();
}

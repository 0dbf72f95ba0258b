#pragma once

#include <QChar>
#include <QString>

namespace Utils {

// The icon of a menu group by the icon name that the backend sends: a glyph
// of the Material Icons font (BundledFonts::icons). Unknown names give the
// mortar and pestle.
QChar getIcon(const QString& name);

}

/*
 * Returns the demo picture folder, fixed at build time through KELVARO_DEMO_DIR.
 */
#include "fakes/demoFolder.h"

namespace DemoFolder {

QString path()
{
    return QStringLiteral(KELVARO_DEMO_DIR);
}

}

#pragma once

#include <QString>

// The folder of the demo's pictures in the source tree, which the README
// has the user choose in the picture picker.
namespace DemoFolder {

QString path();

}

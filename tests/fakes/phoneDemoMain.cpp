#include "myAppStart.h"
#include "platform/platform.h"

// The app as a phone shows it: the android platform in a 390 x 844 window.
int main(int argc, char* argv[])
{
    Platform::set(PlatformKind::android);
    return runMyApp(argc, argv, QSize(390, 844));
}

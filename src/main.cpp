/*
 * Hands the command line to runMyApp and returns its exit code.
 */
#include "myAppStart.h"

int main(int argc, char* argv[])
{
    return runMyApp(argc, argv);
}

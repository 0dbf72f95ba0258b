#pragma once

#include <QSize>

// Runs the program: the toolkit, the start-up steps and the root window.
// A valid window size shows the root in a window of that size (the phone
// demo); otherwise a phone shows it as it is and a desktop full screen.
int runMyApp(int argc, char* argv[], QSize windowSize = QSize());

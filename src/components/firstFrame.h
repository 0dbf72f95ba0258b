#pragma once

#include <QWidget>
#include <functional>

// Runs once, in the event loop turn after page is first shown: the first
// load of a screen.
void afterFirstFrame(QWidget* page, std::function<void()> run);

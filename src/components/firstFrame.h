#pragma once

#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

// Runs once, in the event loop turn after page is first painted: the first
// load of a screen, network and SSL work included, never delays its frame.
void afterFirstFrame(QWidget* page, std::function<void()> run);

// Runs a page's first load after its first frame, a coroutine left to run
// on its own.
void loadAfterFirstFrame(QWidget* page, std::function<QCoro::Task<void>()> load);

#pragma once

#include <functional>

class QWidget;

// Watches `window` and, once its first frame has been painted and handed to
// the window system, prints "plugins <the Qt plugins loaded so far>" and
// "first-frame <CLOCK_MONOTONIC ns>", and ends the process at once, so that
// nothing after the first frame is counted.
void reportFirstFrame(QWidget *window);

// The same report, but the process goes on running, as a first start that
// later starts hand over to.
void reportFirstFrameAndStay(QWidget *window);

// After the first frame of `window`, calls `open`, which shows `other`, then
// prints "opened <ns>", the time from that call to `other`'s first frame
// handed to the window system, and ends the process.
void reportFirstFrameThenOpen(QWidget *window, QWidget *other, std::function<void()> open);

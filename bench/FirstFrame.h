#pragma once

class QWidget;

// Watches `window` and, once its first frame has been painted and handed to
// the window system, prints "plugins <the Qt plugins loaded so far>" and
// "first-frame <CLOCK_MONOTONIC ns>", and ends the process at once, so that
// nothing after the first frame is counted.
void reportFirstFrame(QWidget *window);

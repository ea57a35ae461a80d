#pragma once

#include <QString>

// Held while the QApplication is made: when no window system can be reached,
// the program ends with status 1 and one line naming the display it tried,
// instead of the toolkit's abort and its advice. What the toolkit says on
// the way to a good start is passed on unchanged once the guard is released.
class DisplayGuard
{
public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;

    // Call once the QApplication exists.
    void release();

    // The displays the toolkit tries, from the environment, as a user would
    // name them: `X11 ":0"`, `Wayland "wayland-0"`.
    static QString displaysTried();
};

#pragma once

#include <QString>

class QWidget;

// Showing a window where the compositor places windows (Wayland), which has
// no "raise" for clients.
class WaylandShow
{
public:
    // Maps a hidden window. A window on screen is brought to the front by
    // activation, where it is, with `token` or with a token for the user's
    // last click or key press. Where the compositor offers no activation, or
    // a window the program minimised does not come back from activation, the
    // window is mapped again, which brings it to the front at a place the
    // compositor picks.
    static void show(QWidget *window, const QString &token = QString());
};

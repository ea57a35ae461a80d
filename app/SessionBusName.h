#pragma once

#include <QString>

// The well-known name a launcher owns on the user's session bus: the
// application id followed by one element for the display:
//   <id>.wayland_<socket>   WAYLAND_DISPLAY set
//   <id>.x11_<number>       DISPLAY of the local server (":81", ":81.0",
//                           "unix:81")
//   <id>.x11_<host:number>  DISPLAY of another host
//   <id>.nodisplay          neither set
// After `wayland_` and `x11_` every byte but an ASCII letter or digit is
// written as `_` and two lowercase hex digits ("wayland-0" gives
// wayland_wayland_2d0), so distinct displays give distinct names. A display
// too long for a bus name gives `waylandh_` or `x11h_` and the first 32 hex
// digits of its SHA-256.
// The screen number of an X display is dropped: it names a screen of the
// same server.
class SessionBusName
{
public:
    // The element for the display given by these values of WAYLAND_DISPLAY
    // and DISPLAY.
    static QString displayElement(const QString &waylandDisplay, const QString &x11Display);
    // The name for this process's display.
    static QString forThisSession();
};

#pragma once

#include <QString>

class QWindow;

// Talks to a Wayland compositor's activation protocol (xdg_activation_v1):
// it brings a window to the front where it is, and hands out the tokens that
// let a program started for the user come to the front too. Where the program
// does not run on Wayland, or the compositor does not offer activation, there
// is no token and nothing is activated.
class WaylandActivation
{
public:
    static bool isOffered();

    // Whether the seat has a keyboard, so that the focus, and with it Qt's
    // "active", follows it.
    static bool seatHasKeyboard();

    // A token for the input the user last gave `window` (the click or key
    // press being handled), tied to that window; empty when none can be had.
    static QString tokenForLastInput(QWindow *window);

    // Asks the compositor to bring `window` to the front with `token`, or,
    // with none, with a token for the user's last input on the window that
    // has the focus. False where activation is not offered or no token could
    // be had; whether the compositor complies is up to its focus policy.
    static bool activate(QWindow *window, const QString &token = QString());

    // With a keyboard on the seat Qt makes the window with the keyboard focus
    // the active one, and without one the window the compositor says is
    // activated, but only when that changes. So when the seat's last keyboard
    // goes away (unplugged, or a virtual one closed) Qt has no active window,
    // although the compositor still has ours activated and gives it the next
    // keyboard's keys: it would be drawn inactive, without its focus. From
    // the first call on, such a window stays active. Idempotent.
    static void keepActiveWhenKeyboardGoes();
};

#pragma once

#include <QString>

class QWidget;

// The desktop's token for one start of the program, handed to a window that
// comes to the front on behalf of that start: where the desktop prevents
// focus stealing it lets the window through, and it ends the start's launch
// feedback. Wayland calls it an activation token, X11 a startup id.
//
// Both come from outside the program: a value longer than `longest` or with
// a character outside printable ASCII is dropped, and the window comes to
// the front without it. Real tokens are short ASCII strings; a long one would
// go to the window system whole, in one request or in thousands of messages.
class LaunchToken
{
public:
    static constexpr int longest = 256;

    LaunchToken(const QString &activationToken, const QString &startupId);

    // Whether `value` passes as a token.
    static bool isUsable(const QString &value);

    QString activationToken() const { return activationToken_; }
    QString startupId() const { return startupId_; }

    // Call once `window` has been asked to come to the front on X11: it
    // carries the startup id, the window manager is asked to activate it at
    // the start's own time, and the start's launch feedback ends.
    void endStartOnX11(QWidget *window) const;

private:
    QString activationToken_;
    QString startupId_;
};

#pragma once

#include <QString>

class QWidget;

// The desktop's token for one start of the program, handed to a window that
// comes to the front on behalf of that start: where the desktop prevents
// focus stealing it lets the window through, and it ends the start's launch
// feedback. Wayland calls it an activation token, X11 a startup id.
class LaunchToken
{
public:
    LaunchToken(const QString &activationToken, const QString &startupId);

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

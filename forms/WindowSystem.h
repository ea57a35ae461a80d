#pragma once

#include <QPoint>
#include <QString>
#include <QtGlobal>

class QWindow;
class QWidget;

// Which window system the program runs on, and what it asks of the X11
// window manager itself. The X11 requests are made only on X11 in a build
// with X11 support, and report failure or do nothing elsewhere.
namespace WindowSystem {

bool isX11();
bool isWayland();
bool isWindows();

// Hands a move (no edges) or a resize of `window` to the window manager,
// with the press at `nativePress` in the screen's device pixels; false when
// the window manager does not offer it.
bool startX11MoveResize(QWindow *window, const QPoint &nativePress, Qt::Edges edges);

// Ends the start `startupId` with `window`, which has been asked to come to
// the front: the window carries the id, the window manager is asked to
// activate it at the start's own time, and the start's launch feedback ends.
void endX11Start(QWidget *window, const QString &startupId);

// Whether input has come from the window system that the program has not
// yet handled, such as the release of a button whose press is being handled.
bool inputQueued();

} // namespace WindowSystem

#include "forms/WaylandShow.h"

#include "forms/WaylandActivation.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// How long a compositor may take to give an activated window the focus.
constexpr int activationGrace = 500;

void mapAgain(QWidget *window)
{
    // Its widgets, and with them its content, stay as they are across the hide.
    window->hide();
    window->show();
    window->activateWindow();
}

// Only with a keyboard on the seat does Qt's "active" follow the focus; without
// one it is whatever the compositor last configured, minimised or not.
bool activeMeansInFront(QWidget *window)
{
    if (!window->isActiveWindow() || (window->windowState() & Qt::WindowMinimized))
        return false;
    return WaylandActivation::seatHasKeyboard();
}

} // namespace

void WaylandShow::show(QWidget *window, const QString &token)
{
    // Every window comes here first on Wayland.
    WaylandActivation::keepActiveWhenKeyboardGoes();
    if (!window->isVisible()) {
        window->show();
        window->activateWindow();
        return;
    }
    const bool minimised = window->windowState() & Qt::WindowMinimized;
    if (WaylandActivation::activate(window->windowHandle(), token)) {
        if (!minimised)
            return;
        // The protocol has no "unminimise": compositors that minimise bring a
        // window back when it is activated, and one that does not gets it
        // mapped again.
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        QTimer::singleShot(activationGrace, window, [guarded = QPointer<QWidget>(window)] {
            if (guarded && guarded->isVisible() && !guarded->isActiveWindow())
                mapAgain(guarded);
        });
        return;
    }
    if (!activeMeansInFront(window))
        mapAgain(window);
}

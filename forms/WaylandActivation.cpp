#include "forms/WaylandActivation.h"

#include "forms/WindowSystem.h"

#include <QGuiApplication>
#include <QWindow>

#ifdef TOVIX_WAYLAND
#include "xdg-activation-v1-client-protocol.h"

#include <qpa/qplatformnativeinterface.h>
#include <qpa/qwindowsysteminterface.h>
#include <wayland-client.h>

#include <QAbstractEventDispatcher>

#include <algorithm>
#include <cstring>
#include <unistd.h>
#include <utility>
#endif

#ifdef TOVIX_WAYLAND
namespace {

// Our own objects on Qt's connection, on an event queue of their own, so that
// Qt's dispatching never sees them and ours can wait for the compositor's
// answers without running Qt's events.
struct Connection
{
    wl_display *display = nullptr;
    wl_event_queue *queue = nullptr;
    wl_display *wrapper = nullptr;
    wl_registry *registry = nullptr;
    xdg_activation_v1 *activation = nullptr;
    // A keyboard of our own on the seat, which sees the keyboard focus that
    // Qt's may not have passed on yet.
    wl_seat *seat = nullptr;
    wl_keyboard *keyboard = nullptr;
    // The surface the keyboard entered last: the one the compositor has
    // activated, unless the focus has left it while the keyboard stayed.
    wl_surface *focus = nullptr;
};

Connection *current = nullptr;
bool looked = false;

void closeConnection()
{
    if (current) {
        if (current->activation)
            xdg_activation_v1_destroy(current->activation);
        if (current->keyboard)
            wl_keyboard_destroy(current->keyboard);
        if (current->seat)
            wl_seat_destroy(current->seat);
        wl_registry_destroy(current->registry);
        wl_proxy_wrapper_destroy(current->wrapper);
        wl_event_queue_destroy(current->queue);
        delete current;
    }
    current = nullptr;
    looked = false;
}

void handleKeymap(void *, wl_keyboard *, uint32_t, int32_t fd, uint32_t)
{
    close(fd);
}

void handleEnter(void *data, wl_keyboard *, uint32_t, wl_surface *surface, wl_array *)
{
    static_cast<Connection *>(data)->focus = surface;
}

void handleLeave(void *, wl_keyboard *, uint32_t, wl_surface *) {}
void handleKey(void *, wl_keyboard *, uint32_t, uint32_t, uint32_t, uint32_t) {}
void handleModifiers(void *, wl_keyboard *, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}
void handleRepeatInfo(void *, wl_keyboard *, int32_t, int32_t) {}

const wl_keyboard_listener keyboardListener = {handleKeymap, handleEnter,     handleLeave,
                                               handleKey,    handleModifiers, handleRepeatInfo};

void handleCapabilities(void *data, wl_seat *seat, uint32_t capabilities)
{
    auto *connection = static_cast<Connection *>(data);
    const bool keyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
    if (keyboard && !connection->keyboard) {
        connection->keyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(connection->keyboard, &keyboardListener, connection);
    } else if (!keyboard && connection->keyboard) {
        if (wl_keyboard_get_version(connection->keyboard) >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
            wl_keyboard_release(connection->keyboard);
        else
            wl_keyboard_destroy(connection->keyboard);
        connection->keyboard = nullptr;
    }
}

void handleSeatName(void *, wl_seat *, const char *) {}

const wl_seat_listener seatListener = {handleCapabilities, handleSeatName};

void handleGlobal(void *data, wl_registry *registry, uint32_t name, const char *interface,
                  uint32_t version)
{
    auto *connection = static_cast<Connection *>(data);
    if (!connection->activation && std::strcmp(interface, xdg_activation_v1_interface.name) == 0) {
        connection->activation = static_cast<xdg_activation_v1 *>(
            wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
    } else if (!connection->seat && std::strcmp(interface, wl_seat_interface.name) == 0) {
        connection->seat = static_cast<wl_seat *>(
            wl_registry_bind(registry, name, &wl_seat_interface, std::min(version, 5U)));
        wl_seat_add_listener(connection->seat, &seatListener, connection);
    }
}

void handleGlobalRemove(void *, wl_registry *, uint32_t) {}

const wl_registry_listener registryListener = {handleGlobal, handleGlobalRemove};

QPlatformNativeInterface *nativeInterface()
{
    if (!WindowSystem::isWayland())
        return nullptr;
    return QGuiApplication::platformNativeInterface();
}

// Our objects, made on first use; nullptr where the program is not on Wayland.
Connection *opened()
{
    if (looked)
        return current;
    looked = true;
    QPlatformNativeInterface *native = nativeInterface();
    auto *display = native ? static_cast<wl_display *>(native->nativeResourceForIntegration(
                                 QByteArrayLiteral("wl_display")))
                           : nullptr;
    if (!display)
        return nullptr;
    current = new Connection;
    current->display = display;
    current->queue = wl_display_create_queue(display);
    current->wrapper = static_cast<wl_display *>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(current->wrapper), current->queue);
    current->registry = wl_display_get_registry(current->wrapper);
    wl_registry_add_listener(current->registry, &registryListener, current);
    wl_display_roundtrip_queue(display, current->queue);
    // Before Qt closes its connection.
    qAddPostRoutine(closeConnection);
    return current;
}

Connection *connection()
{
    Connection *c = opened();
    return c && c->activation ? c : nullptr;
}

wl_surface *surfaceOf(QWindow *window)
{
    QPlatformNativeInterface *native = nativeInterface();
    if (!native || !window || !window->handle())
        return nullptr;
    return static_cast<wl_surface *>(
        native->nativeResourceForWindow(QByteArrayLiteral("surface"), window));
}

struct TokenAnswer
{
    QString token;
    bool done = false;
};

void handleDone(void *data, xdg_activation_token_v1 *, const char *token)
{
    auto *answer = static_cast<TokenAnswer *>(data);
    answer->token = QString::fromUtf8(token);
    answer->done = true;
}

const xdg_activation_token_v1_listener tokenListener = {handleDone};

// A token for the latest button or key event Qt received, from the window
// `clicked`; the compositor honours it only for the input it was given.
QString requestToken(Connection *c, QWindow *clicked)
{
    QPlatformNativeInterface *native = nativeInterface();
    auto *seat =
        static_cast<wl_seat *>(native->nativeResourceForIntegration(QByteArrayLiteral("wl_seat")));
    const auto serial = static_cast<uint32_t>(reinterpret_cast<quintptr>(
        native->nativeResourceForIntegration(QByteArrayLiteral("serial"))));
    xdg_activation_token_v1 *token = xdg_activation_v1_get_activation_token(c->activation);
    TokenAnswer answer;
    xdg_activation_token_v1_add_listener(token, &tokenListener, &answer);
    if (seat && serial)
        xdg_activation_token_v1_set_serial(token, serial, seat);
    if (wl_surface *surface = surfaceOf(clicked))
        xdg_activation_token_v1_set_surface(token, surface);
    xdg_activation_token_v1_commit(token);
    // Compositors answer the commit at once; a few round trips leave room
    // for one that does not, without waiting on it for ever.
    for (int trip = 0; trip < 3 && !answer.done; ++trip) {
        if (wl_display_roundtrip_queue(c->display, c->queue) < 0)
            break;
    }
    xdg_activation_token_v1_destroy(token);
    wl_display_flush(c->display);
    return answer.token;
}

void followFocusWindow(QWindow *now)
{
    Connection *c = current;
    if (now || !c || QCoreApplication::closingDown())
        return;
    // What the compositor has sent so far, Qt's part of which took the focus away.
    wl_display_dispatch_queue_pending(c->display, c->queue);
    wl_surface *focus = std::exchange(c->focus, nullptr);
    // Had the focus moved to another program, the keyboard would still be
    // there: it went with the keyboard, and the compositor's activation stays.
    if (c->keyboard || !focus)
        return;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (window->isVisible() && !(window->windowStates() & Qt::WindowMinimized) &&
            surfaceOf(window) == focus) {
            QWindowSystemInterface::handleWindowActivated(window, Qt::ActiveWindowFocusReason);
            return;
        }
    }
}

} // namespace
#endif

bool WaylandActivation::isOffered()
{
#ifdef TOVIX_WAYLAND
    return connection() != nullptr;
#else
    return false;
#endif
}

bool WaylandActivation::seatHasKeyboard()
{
#ifdef TOVIX_WAYLAND
    QPlatformNativeInterface *native = nativeInterface();
    return native && native->nativeResourceForIntegration(QByteArrayLiteral("wl_keyboard"));
#else
    return false;
#endif
}

QString WaylandActivation::tokenForLastInput(QWindow *window)
{
#ifdef TOVIX_WAYLAND
    if (Connection *c = connection())
        return requestToken(c, window);
#else
    Q_UNUSED(window)
#endif
    return QString();
}

bool WaylandActivation::activate(QWindow *window, const QString &token)
{
#ifdef TOVIX_WAYLAND
    Connection *c = connection();
    wl_surface *surface = surfaceOf(window);
    if (!c || !surface)
        return false;
    QWindow *clicked = QGuiApplication::focusWindow();
    const QString used = token.isEmpty() ? requestToken(c, clicked ? clicked : window) : token;
    if (used.isEmpty())
        return false;
    xdg_activation_v1_activate(c->activation, used.toUtf8().constData(), surface);
    wl_display_flush(c->display);
    return true;
#else
    Q_UNUSED(window)
    Q_UNUSED(token)
    return false;
#endif
}

void WaylandActivation::keepActiveWhenKeyboardGoes()
{
#ifdef TOVIX_WAYLAND
    static bool kept = false;
    if (kept)
        return;
    kept = true;
    if (!opened())
        return;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, followFocusWindow);
    // Our queue is read with Qt's, and handled here, so that the keyboard's
    // events never pile up in it.
    QObject::connect(QAbstractEventDispatcher::instance(qApp->thread()),
                     &QAbstractEventDispatcher::aboutToBlock, qApp, [] {
                         if (current)
                             wl_display_dispatch_queue_pending(current->display, current->queue);
                     });
#endif
}

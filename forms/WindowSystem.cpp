#include "forms/WindowSystem.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#ifdef TOVIX_WAYLAND
#include <qpa/qwindowsysteminterface.h>
#endif

#ifdef TOVIX_HAVE_XCB
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#endif

namespace {

bool onPlatform(const char *name)
{
    return QGuiApplication::platformName().startsWith(QLatin1String(name));
}

#ifdef TOVIX_HAVE_XCB

xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

bool windowManagerSupports(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t wanted)
{
    const xcb_atom_t supported = atom(connection, "_NET_SUPPORTED");
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
    const bool found = std::find(atoms, atoms + count, wanted) != atoms + count;
    std::free(reply);
    return found;
}

// The window manager's directions of a move or resize.
uint32_t moveResizeDirection(Qt::Edges edges)
{
    if (edges == (Qt::TopEdge | Qt::LeftEdge))
        return 0;
    if (edges == Qt::TopEdge)
        return 1;
    if (edges == (Qt::TopEdge | Qt::RightEdge))
        return 2;
    if (edges == Qt::RightEdge)
        return 3;
    if (edges == (Qt::BottomEdge | Qt::RightEdge))
        return 4;
    if (edges == Qt::BottomEdge)
        return 5;
    if (edges == (Qt::BottomEdge | Qt::LeftEdge))
        return 6;
    if (edges == Qt::LeftEdge)
        return 7;
    return 8; // move
}

// Qt's own request names the pointer's position at the time of the request
// as where the drag started, so a drag handed over after the drag distance
// would leave the window that far behind the pointer. The window manager is
// told the position of the press instead, as the standard intends, and moves
// the window to it with the first motion.
bool moveResize(xcb_connection_t *connection, QWindow *window, const QPoint &nativePress,
                Qt::Edges edges)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t moveResize = atom(connection, "_NET_WM_MOVERESIZE");
    if (moveResize == XCB_ATOM_NONE || !windowManagerSupports(connection, root, moveResize))
        return false;

    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->winId());
    message.type = moveResize;
    message.data.data32[0] = uint32_t(nativePress.x());
    message.data.data32[1] = uint32_t(nativePress.y());
    message.data.data32[2] = moveResizeDirection(edges);
    message.data.data32[3] = XCB_BUTTON_INDEX_1;
    message.data.data32[4] = 1; // from an ordinary application
    // The window manager can only take the pointer once we let it go.
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
    return true;
}

xcb_window_t rootOf(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    const xcb_window_t root = geometry ? geometry->root : xcb_window_t(XCB_WINDOW_NONE);
    std::free(geometry);
    return root;
}

// The start's time, which window managers compare with the user's last
// input to decide whether the window may take the focus.
// It ends the id as "_TIME" and the time in decimal.
uint32_t startupTime(const QString &startupId)
{
    const QLatin1String marker("_TIME");
    const qsizetype at = startupId.lastIndexOf(marker);
    if (at < 0)
        return 0;
    const QStringView digits = QStringView(startupId).mid(at + marker.size());
    bool ok = false;
    const uint time = digits.toUInt(&ok);
    const bool allDigits =
        std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return ok && allDigits ? time : 0;
}

// A startup notification message: the text in chunks of 20 bytes, the
// first of one type, the rest of another, the closing zero included.
void broadcastStartupMessage(xcb_connection_t *connection, xcb_window_t root, xcb_window_t sender,
                             const QByteArray &text)
{
    const xcb_atom_t begin = atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atom(connection, "_NET_STARTUP_INFO");
    const QByteArray bytes = text + '\0';
    for (int offset = 0; offset < bytes.size(); offset += 20) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = sender;
        event.type = offset == 0 ? begin : more;
        std::memcpy(event.data.data8, bytes.constData() + offset,
                    size_t(qMin<qsizetype>(20, bytes.size() - offset)));
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char *>(&event));
    }
}

QByteArray quotedValue(const QString &value)
{
    QByteArray quoted = value.toUtf8();
    quoted.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + quoted + '"';
}

#endif

} // namespace

bool WindowSystem::isX11()
{
    return onPlatform("xcb");
}

bool WindowSystem::isWayland()
{
    return onPlatform("wayland");
}

bool WindowSystem::isWindows()
{
    return onPlatform("windows");
}

bool WindowSystem::startX11MoveResize(QWindow *window, const QPoint &nativePress, Qt::Edges edges)
{
#ifdef TOVIX_HAVE_XCB
    xcb_connection_t *connection = isX11() ? x11Connection() : nullptr;
    return connection && moveResize(connection, window, nativePress, edges);
#else
    Q_UNUSED(window)
    Q_UNUSED(nativePress)
    Q_UNUSED(edges)
    return false;
#endif
}

void WindowSystem::endX11Start(QWidget *window, const QString &startupId)
{
#ifdef TOVIX_HAVE_XCB
    xcb_connection_t *connection = isX11() ? x11Connection() : nullptr;
    if (!connection)
        return;
    const auto id = xcb_window_t(window->winId());
    const xcb_window_t root = rootOf(connection, id);
    if (root == XCB_WINDOW_NONE)
        return;

    const QByteArray bytes = startupId.toUtf8();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom(connection, "_NET_STARTUP_ID"),
                        atom(connection, "UTF8_STRING"), 8, uint32_t(bytes.size()),
                        bytes.constData());
    if (const uint32_t time = startupTime(startupId)) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = id;
        event.type = atom(connection, "_NET_ACTIVE_WINDOW");
        event.data.data32[0] = 1; // from an application
        event.data.data32[1] = time;
        xcb_send_event(connection, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
    }
    broadcastStartupMessage(connection, root, id, "remove: ID=" + quotedValue(startupId));
    xcb_flush(connection);
#else
    Q_UNUSED(window)
    Q_UNUSED(startupId)
#endif
}

bool WindowSystem::inputQueued()
{
    // Asked on Wayland only, whose support brings Qt's platform headers.
#ifdef TOVIX_WAYLAND
    return QWindowSystemInterface::windowSystemEventsQueued() > 0;
#else
    return false;
#endif
}

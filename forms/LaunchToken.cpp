#include "forms/LaunchToken.h"

#include <QGuiApplication>
#include <QWidget>

#include <algorithm>

#ifdef TOVIX_HAVE_XCB
#include <xcb/xcb.h>

#include <cstring>
#endif

namespace {

#ifdef TOVIX_HAVE_XCB
xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return result;
}

xcb_window_t rootOf(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    const xcb_window_t root = geometry ? geometry->root : xcb_window_t(XCB_WINDOW_NONE);
    free(geometry);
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

LaunchToken::LaunchToken(const QString &activationToken, const QString &startupId)
    : activationToken_(isUsable(activationToken) ? activationToken : QString()),
      startupId_(isUsable(startupId) ? startupId : QString())
{
}

bool LaunchToken::isUsable(const QString &value)
{
    return value.size() <= longest && std::all_of(value.begin(), value.end(), [](QChar c) {
               return c.unicode() >= 0x20 && c.unicode() <= 0x7e;
           });
}

void LaunchToken::endStartOnX11(QWidget *window) const
{
#ifdef TOVIX_HAVE_XCB
    if (startupId_.isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb") ||
        !window->windowHandle())
        return;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *connection = x11->connection();
    const auto id = xcb_window_t(window->winId());
    const xcb_window_t root = rootOf(connection, id);
    if (root == XCB_WINDOW_NONE)
        return;

    const QByteArray startupId = startupId_.toUtf8();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom(connection, "_NET_STARTUP_ID"),
                        atom(connection, "UTF8_STRING"), 8, uint32_t(startupId.size()),
                        startupId.constData());
    if (const uint32_t time = startupTime(startupId_)) {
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
    broadcastStartupMessage(connection, root, id, "remove: ID=" + quotedValue(startupId_));
    xcb_flush(connection);
#else
    Q_UNUSED(window)
#endif
}

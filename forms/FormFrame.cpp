#include "forms/FormFrame.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#ifdef TOVIX_HAVE_XCB
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#endif

namespace {

// Corners grab both edges within this distance, which is easier to hit than
// the bare border width.
constexpr int cornerGrip = 16;

Qt::CursorShape cursorForEdges(Qt::Edges edges)
{
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        const bool falling = bool(edges & Qt::LeftEdge) == bool(edges & Qt::TopEdge);
        return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    if (horizontal)
        return Qt::SizeHorCursor;
    if (vertical)
        return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}

bool onPlatform(const char *name)
{
    return QGuiApplication::platformName().startsWith(QLatin1String(name));
}

#ifdef TOVIX_HAVE_XCB

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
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
    const xcb_atom_t supported = internAtom(connection, "_NET_SUPPORTED");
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
bool startX11MoveResize(QWindow *window, const QPoint &nativePress, Qt::Edges edges)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t moveResize = internAtom(connection, "_NET_WM_MOVERESIZE");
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

#endif

} // namespace

FormFrame::FormFrame(QWidget *form) : QObject(form), form_(form)
{
    form->setMouseTracking(true);
    form->installEventFilter(this);
}

Qt::Edges FormFrame::edgesAt(const QPoint &position) const
{
    if (form_->isMaximized() || form_->isFullScreen() ||
        form_->minimumSize() == form_->maximumSize())
        return {};
    const int width = form_->width();
    const int height = form_->height();
    const int x = position.x();
    const int y = position.y();
    const bool left = x < borderWidth;
    const bool right = x >= width - borderWidth;
    const bool top = y < borderWidth;
    const bool bottom = y >= height - borderWidth;
    Qt::Edges edges;
    if (left)
        edges |= Qt::LeftEdge;
    if (right)
        edges |= Qt::RightEdge;
    if (top)
        edges |= Qt::TopEdge;
    if (bottom)
        edges |= Qt::BottomEdge;
    // Near a corner the border grabs the neighbouring edge as well.
    if (top || bottom) {
        if (x < cornerGrip)
            edges |= Qt::LeftEdge;
        else if (x >= width - cornerGrip)
            edges |= Qt::RightEdge;
    }
    if (left || right) {
        if (y < cornerGrip)
            edges |= Qt::TopEdge;
        else if (y >= height - cornerGrip)
            edges |= Qt::BottomEdge;
    }
    // On a window smaller than two corner grips both opposite edges can be
    // near; the nearer one is meant.
    if ((edges & Qt::LeftEdge) && (edges & Qt::RightEdge))
        edges &= ~(x < width - x ? Qt::RightEdge : Qt::LeftEdge);
    if ((edges & Qt::TopEdge) && (edges & Qt::BottomEdge))
        edges &= ~(y < height - y ? Qt::BottomEdge : Qt::TopEdge);
    return edges;
}

bool FormFrame::isOnCaption(const QPoint &position) const
{
    const QRect caption(borderWidth, borderWidth, form_->width() - 2 * borderWidth, captionHeight);
    return caption.contains(position) && !edgesAt(position);
}

bool FormFrame::canMaximize() const
{
    return form_->windowType() != Qt::Dialog && form_->minimumSize() != form_->maximumSize();
}

void FormFrame::toggleMaximized()
{
    if (!canMaximize())
        return;
    if (form_->isMaximized())
        form_->showNormal();
    else
        form_->showMaximized();
}

bool FormFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != form_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return press(static_cast<QMouseEvent *>(event));
    case QEvent::MouseMove:
        return move(static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonRelease:
        return release(static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonDblClick:
        return doubleClick(static_cast<QMouseEvent *>(event));
    default:
        return false;
    }
}

bool FormFrame::press(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    if (event->button() != Qt::LeftButton)
        return false;
    const Qt::Edges edges = edgesAt(position);
    if (!edges && (!isOnCaption(position) || form_->isMaximized()))
        return false;
    drag_ = Drag::Pressed;
    edges_ = edges;
    pressGlobal_ = event->globalPosition();
    pressGeometry_ = form_->geometry();
    event->accept();
    return true;
}

bool FormFrame::move(QMouseEvent *event)
{
    if (drag_ != Drag::None && !(event->buttons() & Qt::LeftButton))
        drag_ = Drag::None;
    if (drag_ == Drag::None) {
        if (!event->buttons())
            updateCursor(event->position().toPoint());
        return false;
    }
    event->accept();
    if (drag_ == Drag::Pressed) {
        const QPointF travelled = event->globalPosition() - pressGlobal_;
        if (travelled.manhattanLength() < QApplication::startDragDistance())
            return true;
        if (handOver()) {
            drag_ = Drag::None;
            return true;
        }
        drag_ = Drag::ByHand;
    }
    form_->setGeometry(draggedGeometry(event->globalPosition()));
    return true;
}

bool FormFrame::release(QMouseEvent *event)
{
    if (drag_ == Drag::None || event->button() != Qt::LeftButton)
        return false;
    drag_ = Drag::None;
    event->accept();
    return true;
}

bool FormFrame::doubleClick(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !isOnCaption(position))
        return false;
    drag_ = Drag::None;
    toggleMaximized();
    event->accept();
    return true;
}

bool FormFrame::handOver()
{
    QWindow *window = form_->windowHandle();
    if (!window)
        return false;
#ifdef TOVIX_HAVE_XCB
    if (onPlatform("xcb")) {
        const QScreen *screen = window->screen();
        const QPointF origin = screen ? QPointF(screen->geometry().topLeft()) : QPointF();
        const QPoint nativePress =
            (origin + (pressGlobal_ - origin) * window->devicePixelRatio()).toPoint();
        return startX11MoveResize(window, nativePress, edges_);
    }
#endif
    // Windows takes the window's place at the time it starts, which our own
    // move has reached by then; a Wayland compositor keeps the grip of the
    // press itself and places the window alone.
    if (onPlatform("windows"))
        form_->setGeometry(draggedGeometry(QCursor::pos()));
    return edges_ ? window->startSystemResize(edges_) : window->startSystemMove();
}

QRect FormFrame::draggedGeometry(const QPointF &global) const
{
    const QPoint delta = (global - pressGlobal_).toPoint();
    QRect g = pressGeometry_;
    if (!edges_)
        return g.translated(delta);
    const QSize minimum = form_->minimumSize();
    if (edges_ & Qt::LeftEdge)
        g.setLeft(qMin(g.left() + delta.x(), g.right() - minimum.width() + 1));
    if (edges_ & Qt::RightEdge)
        g.setRight(qMax(g.right() + delta.x(), g.left() + minimum.width() - 1));
    if (edges_ & Qt::TopEdge)
        g.setTop(qMin(g.top() + delta.y(), g.bottom() - minimum.height() + 1));
    if (edges_ & Qt::BottomEdge)
        g.setBottom(qMax(g.bottom() + delta.y(), g.top() + minimum.height() - 1));
    return g;
}

void FormFrame::updateCursor(const QPoint &position)
{
    form_->setCursor(cursorForEdges(edgesAt(position)));
}

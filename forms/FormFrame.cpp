#include "forms/FormFrame.h"

#include "forms/WindowSystem.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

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
    // A Wayland compositor starts the move from wherever the pointer is when
    // it is asked: only at the press is that the grip. A click that does not
    // move then moves nothing. Qt asks with the last input's serial, though:
    // when input has come since the press (a busy program, a quick click),
    // that may be the release's, and the compositor would start a move with
    // no button held that follows the pointer until the next click. Then the
    // move is handed over once the pointer has moved with the button still
    // down, as on X11.
    if (WindowSystem::isWayland() && !WindowSystem::inputQueued() && handOver())
        drag_ = Drag::None;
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
    if (WindowSystem::isX11()) {
        const QScreen *screen = window->screen();
        const QPointF origin = screen ? QPointF(screen->geometry().topLeft()) : QPointF();
        const QPoint nativePress =
            (origin + (pressGlobal_ - origin) * window->devicePixelRatio()).toPoint();
        return WindowSystem::startX11MoveResize(window, nativePress, edges_);
    }
    // Windows takes the window's place at the time it starts, which our own
    // move has reached by then; a Wayland compositor is asked at the press
    // and places the window alone.
    if (WindowSystem::isWindows())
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

#include "forms/TForm.h"

#include "forms/DesignFont.h"
#include "skin/TCaptionBar.h"
#include "skin/TsSkinManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionFrame>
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

// On Wayland the compositor places every window and has no "raise": a window
// comes to the front, with focus, only when it is mapped. This is the one
// place the form base tells the platforms apart.
bool compositorPlacesWindows()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

TForm::TForm(QWidget *parent, Qt::WindowType kind) : QWidget(parent, kind | Qt::FramelessWindowHint)
{
    setFont(DesignFont::font());
    setAutoFillBackground(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(2 * BorderWidth + 120, 2 * BorderWidth + CaptionHeight);

    captionBar_ = new TCaptionBar(this);
    captionBar_->setObjectName(QStringLiteral("captionBar"));
    layoutFrame();
}

TForm::~TForm() = default;

QRect TForm::clientRectFor(const QSize &outerSize)
{
    return QRect(BorderWidth, BorderWidth + CaptionHeight, outerSize.width() - 2 * BorderWidth,
                 outerSize.height() - 2 * BorderWidth - CaptionHeight);
}

void TForm::setDesignedPosition(const QPoint &position)
{
    designedPosition_ = position;
    if (!compositorPlacesWindows())
        move(position);
}

void TForm::adoptClientArea(QWidget *clientArea)
{
    clientArea_ = clientArea;
    // The client area's own cursor keeps the border's resize cursors out.
    clientArea_->setCursor(Qt::ArrowCursor);
    clientArea_->setFocusPolicy(Qt::NoFocus);
    designedClientSize_ = clientRectFor(size()).size();
    layoutFrame();
}

void TForm::Show()
{
    if (compositorPlacesWindows()) {
        // Covered or minimised (the compositor reports neither): map it
        // again, which brings it to the front with focus. Its widgets, and
        // with them its content, stay as they are across the hide.
        if (isVisible() && isActiveWindow())
            return;
        if (isVisible())
            hide();
        show();
        activateWindow();
        return;
    }
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TForm::ShowModal()
{
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(this, &TForm::closed, &loop, &QEventLoop::quit);
    Show();
    loop.exec(QEventLoop::DialogExec);
}

void TForm::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closed();
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        pressCancelButton();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm::pressCancelButton()
{
    if (!clientArea_)
        return;
    // Offered to the controls in the order they were created.
    for (QAbstractButton *button : clientArea_->findChildren<QAbstractButton *>()) {
        const bool canTakeFocus = button->isEnabled() && button->isVisibleTo(this) &&
                                  (button->focusPolicy() & Qt::TabFocus);
        if (canTakeFocus && button->property("cancel").toBool()) {
            button->setFocus(Qt::OtherFocusReason);
            button->click();
            return;
        }
    }
}

void TForm::resizeEvent(QResizeEvent *event)
{
    layoutFrame();
    QWidget::resizeEvent(event);
}

void TForm::fitIntoScreen()
{
    QScreen *screen = QGuiApplication::screenAt(designedPosition_);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = geometry();
    frame.setSize(frame.size().boundedTo(area.size()));
    if (!compositorPlacesWindows()) {
        frame.moveLeft(qBound(area.left(), frame.left(), area.right() - frame.width() + 1));
        frame.moveTop(qBound(area.top(), frame.top(), area.bottom() - frame.height() + 1));
    }
    if (frame != geometry())
        setGeometry(frame);
}

void TForm::showEvent(QShowEvent *event)
{
    // Before the window is mapped, so that it appears where it stays.
    if (!fittedIntoScreen_ && !event->spontaneous()) {
        fittedIntoScreen_ = true;
        fitIntoScreen();
    }
    QWidget::showEvent(event);
    if (!focusWidget())
        focusFirstControl();
}

void TForm::focusFirstControl()
{
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (w->window() == this && w->isVisibleTo(this) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowTitleChange)
        captionBar_->setCaption(windowTitle());
    else if (event->type() == QEvent::WindowStateChange)
        captionBar_->updateButtons();
    else if (event->type() == QEvent::ActivationChange) {
        // The frame and the caption are drawn in the active or the inactive
        // colours; nothing else repaints them when only the activation moves.
        update();
        captionBar_->update();
    }
    QWidget::changeEvent(event);
}

void TForm::layoutFrame()
{
    const QRect client = clientRectFor(size());
    captionBar_->setGeometry(BorderWidth, BorderWidth, client.width(), CaptionHeight);
    if (!clientArea_)
        return;
    const bool tooSmall = client.width() < designedClientSize_.width() ||
                          client.height() < designedClientSize_.height();
    if (tooSmall && !clientScroller_) {
        clientScroller_ = new QScrollArea(this);
        clientScroller_->setObjectName(QStringLiteral("clientScroller"));
        clientScroller_->setFrameShape(QFrame::NoFrame);
        clientScroller_->setFocusPolicy(Qt::NoFocus);
        clientScroller_->viewport()->setAutoFillBackground(false);
        clientScroller_->setWidgetResizable(false);
        clientScroller_->setWidget(clientArea_);
        clientScroller_->show();
    }
    if (clientScroller_) {
        clientScroller_->setGeometry(client);
        clientArea_->resize(clientScroller_->viewport()->size().expandedTo(designedClientSize_));
    } else {
        clientArea_->setGeometry(client);
    }
}

void TForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (TsSkinManager::activeSkin()) {
        QStyleOption option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
        return;
    }
    QStyleOptionFrame option;
    option.initFrom(this);
    option.lineWidth = 2;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_Frame, &option, &painter, this);
}

Qt::Edges TForm::edgesAt(const QPoint &position) const
{
    if (isMaximized() || isFullScreen() || minimumSize() == maximumSize())
        return {};
    const int x = position.x();
    const int y = position.y();
    const bool left = x < BorderWidth;
    const bool right = x >= width() - BorderWidth;
    const bool top = y < BorderWidth;
    const bool bottom = y >= height() - BorderWidth;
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
        else if (x >= width() - cornerGrip)
            edges |= Qt::RightEdge;
    }
    if (left || right) {
        if (y < cornerGrip)
            edges |= Qt::TopEdge;
        else if (y >= height() - cornerGrip)
            edges |= Qt::BottomEdge;
    }
    // On a window smaller than two corner grips both opposite edges can be
    // near; the nearer one is meant.
    if ((edges & Qt::LeftEdge) && (edges & Qt::RightEdge))
        edges &= ~(x < width() - x ? Qt::RightEdge : Qt::LeftEdge);
    if ((edges & Qt::TopEdge) && (edges & Qt::BottomEdge))
        edges &= ~(y < height() - y ? Qt::BottomEdge : Qt::TopEdge);
    return edges;
}

void TForm::mousePressEvent(QMouseEvent *event)
{
    const Qt::Edges edges = edgesAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !edges) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    pressedEdges_ = edges;
    resizeEdges_ = {};
    resizeStartGlobal_ = event->globalPosition().toPoint();
    resizeStartGeometry_ = geometry();
}

void TForm::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        pressedEdges_ = resizeEdges_ = {};
    if (pressedEdges_ && !resizeEdges_) {
        event->accept();
        const QPoint travelled = event->globalPosition().toPoint() - resizeStartGlobal_;
        if (travelled.manhattanLength() < QApplication::startDragDistance())
            return;
        resizeEdges_ = pressedEdges_;
        // Catch up with the pointer, then the window system resizes from
        // here on and ends it on release.
        setGeometry(resizedGeometry(travelled));
        if (windowHandle() && windowHandle()->startSystemResize(pressedEdges_)) {
            pressedEdges_ = resizeEdges_ = {};
            return;
        }
    }
    if (!resizeEdges_) {
        setCursor(cursorForEdges(edgesAt(event->position().toPoint())));
        QWidget::mouseMoveEvent(event);
        return;
    }
    setGeometry(resizedGeometry(event->globalPosition().toPoint() - resizeStartGlobal_));
    event->accept();
}

QRect TForm::resizedGeometry(const QPoint &delta) const
{
    QRect g = resizeStartGeometry_;
    const QSize minimum = minimumSize();
    if (resizeEdges_ & Qt::LeftEdge)
        g.setLeft(qMin(g.left() + delta.x(), g.right() - minimum.width() + 1));
    if (resizeEdges_ & Qt::RightEdge)
        g.setRight(qMax(g.right() + delta.x(), g.left() + minimum.width() - 1));
    if (resizeEdges_ & Qt::TopEdge)
        g.setTop(qMin(g.top() + delta.y(), g.bottom() - minimum.height() + 1));
    if (resizeEdges_ & Qt::BottomEdge)
        g.setBottom(qMax(g.bottom() + delta.y(), g.top() + minimum.height() - 1));
    return g;
}

void TForm::mouseReleaseEvent(QMouseEvent *event)
{
    if (pressedEdges_ && event->button() == Qt::LeftButton) {
        pressedEdges_ = resizeEdges_ = {};
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

#include "forms/TForm.h"

#include "forms/DesignFont.h"
#include "forms/LaunchToken.h"
#include "forms/TApplication.h"
#include "forms/WaylandShow.h"
#include "forms/WindowMenu.h"
#include "skin/TCaptionBar.h"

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

// On Wayland the compositor places every window and has no "raise": a window
// comes to the front, with focus, only when it is mapped. This is the one
// place the form base tells the platforms apart.
// A window manager may round a fractional size in device pixels down to its
// resize step: a window within one device pixel of its designed size is at
// its designed size.
bool isShortOf(int actual, int designed, qreal ratio)
{
    return qRound(actual * ratio) < qRound(designed * ratio) - 1;
}

// At a fractional scale Qt asks the window manager for sizes in steps of a
// logical pixel rounded to device pixels, two at 1.5, counted from a base
// size. The smallest base in step with the designed size lets the window
// have that size exactly, and, below any size the window takes, keeps every
// other step whole too.
int stepBase(int designed, qreal ratio)
{
    const int step = qMax(1, qRound(ratio));
    const int device = qRound(designed * ratio);
    for (int base = 0; base < 2 * step + 2; ++base) {
        if ((device - qRound(base * ratio)) % step == 0)
            return base;
    }
    return 0;
}

bool compositorPlacesWindows()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

TForm::TForm(QWidget *parent, Qt::WindowType kind) : QWidget(parent, kind | Qt::FramelessWindowHint)
{
    setFont(DesignFont::font());
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(2 * BorderWidth + 120, 2 * BorderWidth + CaptionHeight);

    frame_ = new FormFrame(this);
    captionBar_ = new TCaptionBar(this);
    captionBar_->setObjectName(QStringLiteral("captionBar"));
    captionBar_->setDialogStyle(!frame_->canMaximize());
    connect(captionBar_, &TCaptionBar::minimizeClicked, this, &QWidget::showMinimized);
    connect(captionBar_, &TCaptionBar::maximizeClicked, frame_, &FormFrame::toggleMaximized);
    connect(captionBar_, &TCaptionBar::closeClicked, this, &QWidget::close);
    windowMenu_ = new WindowMenu(this);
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
    QWidget *from = QApplication::focusWidget();
    if (from && from->window() != this)
        opener_ = from;
    if (compositorPlacesWindows()) {
        WaylandShow::show(this);
        return;
    }
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TForm::Show(const LaunchToken &token)
{
    if (compositorPlacesWindows()) {
        WaylandShow::show(this, token.activationToken());
        return;
    }
    Show();
    token.endStartOnX11(this);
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
    if (opener_ && opener_->isVisible()) {
        opener_->window()->activateWindow();
        opener_->setFocus(Qt::OtherFocusReason);
    }
    opener_ = nullptr;
    emit closed();
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // A window without a cancel button closes, as dialogs do; the main
        // window stays, since closing it would end the program.
        if (!pressCancelButton() && this != TApplication::MainForm())
            close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TForm::pressCancelButton()
{
    if (!clientArea_)
        return false;
    // Offered to the controls in the order they were created.
    for (QAbstractButton *button : clientArea_->findChildren<QAbstractButton *>()) {
        const bool canTakeFocus = button->isEnabled() && button->isVisibleTo(this) &&
                                  (button->focusPolicy() & Qt::TabFocus);
        if (canTakeFocus && button->property("cancel").toBool()) {
            button->setFocus(Qt::OtherFocusReason);
            button->click();
            return true;
        }
    }
    return false;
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
    askForTheDesignedSize();
    // Before the window is mapped, so that it appears where it stays.
    if (!fittedIntoScreen_ && !event->spontaneous()) {
        fittedIntoScreen_ = true;
        fitIntoScreen();
    }
    QWidget::showEvent(event);
    if (!focusWidget())
        focusFirstControl();
}

void TForm::askForTheDesignedSize()
{
    QWindow *window = windowHandle();
    const qreal ratio = devicePixelRatioF();
    // Steps of one device pixel fit every size.
    if (!window || !designedClientSize_.isValid() || qRound(ratio) < 2)
        return;
    const QSize designed =
        designedClientSize_ + QSize(2 * BorderWidth, 2 * BorderWidth + CaptionHeight);
    const QSize base(stepBase(designed.width(), ratio), stepBase(designed.height(), ratio));
    if (window->baseSize() != base)
        window->setBaseSize(base);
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
        captionBar_->setMaximized(isMaximized());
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
    const qreal ratio = devicePixelRatioF();
    const bool tooSmall = isShortOf(client.width(), designedClientSize_.width(), ratio) ||
                          isShortOf(client.height(), designedClientSize_.height(), ratio);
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
        // At its designed size the content fits, without scroll bars.
        clientArea_->resize(
            tooSmall ? clientScroller_->viewport()->size().expandedTo(designedClientSize_)
                     : client.size());
    } else {
        clientArea_->setGeometry(client);
    }
}

void TForm::paintEvent(QPaintEvent *)
{
    // A skin draws the frame as its form section; the plain look raised.
    QPainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    option.lineWidth = 2;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_Frame, &option, &painter, this);
}

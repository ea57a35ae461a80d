#include "forms/TForm.h"

#include "forms/DesignFont.h"
#include "forms/LaunchToken.h"
#include "forms/TApplication.h"
#include "forms/TLabel.h"
#include "forms/WaylandShow.h"
#include "forms/WindowMenu.h"
#include "forms/WindowSystem.h"
#include "skin/TCaptionBar.h"
#include "skin/TsSkinStyle.h"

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

#include <algorithm>
#include <cmath>

namespace {

// Room kept at the right of text that wraps.
constexpr int textMargin = 8;
// Narrower than this, a label keeps its lines and is scrolled to.
constexpr int narrowestText = 80;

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

// The most of `length` logical pixels from `start` that lie inside an area
// of `areaLength` logical pixels from `areaStart` in device pixels as well.
// The area's device size is known only as far as Qt rounded it: a whole
// number of device pixels is taken as exact, otherwise the smallest device
// size that rounds to it.
int lengthInside(int start, int length, int areaStart, int areaLength, qreal ratio)
{
    const qreal end = (areaStart + areaLength) * ratio;
    const int deviceEnd = qFuzzyCompare(end, qreal(qRound(end)))
                              ? qRound(end)
                              : int(std::ceil((areaStart + areaLength - 0.5) * ratio - 1e-6));
    while (length > 0 && qRound(start * ratio) + qRound(length * ratio) > deviceEnd)
        --length;
    return length;
}

// A Wayland compositor places every window itself.
bool compositorPlacesWindows()
{
    return WindowSystem::isWayland();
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
    const qreal ratio = screen->devicePixelRatio();
    const bool placed = !compositorPlacesWindows();
    QRect frame = geometry();
    const QSize designed = frame.size();
    // The largest size whose device pixels the area holds.
    const QSize limit(lengthInside(area.left(), area.width(), area.left(), area.width(), ratio),
                      lengthInside(area.top(), area.height(), area.top(), area.height(), ratio));
    frame.setSize(designed.boundedTo(limit));
    if (clientArea_) {
        const QSize frameSize = designed - clientRectFor(designed).size();
        ClientFit fit = fitClient(clientRectFor(frame.size()).size());
        // Text that wrapped takes the height it needs where the area has it.
        if (fit.vertical && fit.content.height() + frameSize.height() > frame.height()) {
            frame.setHeight(qMin(limit.height(), fit.content.height() + frameSize.height()));
            fit = fitClient(clientRectFor(frame.size()).size());
        }
        // A vertical scroll bar beside the controls, not over them.
        if (fit.vertical)
            frame.setWidth(
                qBound(frame.width(), designed.width() + scrollBarExtent(), limit.width()));
    }
    if (placed) {
        const auto place = [&](int start, int length, int areaStart, int areaLength) {
            start = qBound(areaStart, start, areaStart + areaLength - length);
            while (start > areaStart &&
                   lengthInside(start, length, areaStart, areaLength, ratio) < length)
                --start;
            return start;
        };
        frame.moveLeft(place(frame.left(), frame.width(), area.left(), area.width()));
        frame.moveTop(place(frame.top(), frame.height(), area.top(), area.height()));
    }
    if (frame != geometry())
        setGeometry(frame);
}

int TForm::scrollBarExtent() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

TForm::ClientFit TForm::fitClient(const QSize &clientSize) const
{
    // Within a device pixel of the design is the design.
    const qreal ratio = devicePixelRatioF();
    QSize room = clientSize;
    if (!isShortOf(room.width(), designedClientSize_.width(), ratio))
        room.setWidth(qMax(room.width(), designedClientSize_.width()));
    if (!isShortOf(room.height(), designedClientSize_.height(), ratio))
        room.setHeight(qMax(room.height(), designedClientSize_.height()));
    const int bar = scrollBarExtent();
    ClientFit fit;
    QSize needed;
    // Each scroll bar takes room from the other direction; once shown it stays.
    for (int pass = 0; pass < 3; ++pass) {
        const int viewWidth = room.width() - (fit.vertical ? bar : 0);
        const int viewHeight = room.height() - (fit.horizontal ? bar : 0);
        needed = arrangeClient(viewWidth, false);
        const bool vertical = fit.vertical || needed.height() > viewHeight;
        const bool horizontal = fit.horizontal || needed.width() > viewWidth;
        fit.textWidth = viewWidth;
        if (vertical == fit.vertical && horizontal == fit.horizontal)
            break;
        fit.vertical = vertical;
        fit.horizontal = horizontal;
    }
    const int viewWidth = room.width() - (fit.vertical ? bar : 0);
    const int viewHeight = room.height() - (fit.horizontal ? bar : 0);
    fit.textWidth = viewWidth;
    fit.content =
        QSize(fit.horizontal ? qMax(needed.width(), designedClientSize_.width()) : viewWidth,
              qMax(needed.height(), viewHeight));
    return fit;
}

QSize TForm::arrangeClient(int width, bool apply) const
{
    struct Control
    {
        QWidget *widget;
        TLabel *label;
        QRect designed;
        QSize size;
        int wrap;
        int shift;
    };
    QList<Control> controls;
    int designedBottom = 0;
    for (QObject *child : clientArea_->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isWindow() || !widget->isVisibleTo(clientArea_))
            continue;
        const QPoint place = designedPlaces_.value(widget, widget->pos());
        designedPlaces_.insert(widget, place);
        auto *label = qobject_cast<TLabel *>(widget);
        if (label && !label->autoSize())
            label = nullptr;
        // A shown label that sizes itself and has no wrap width is already
        // as large as its text.
        const QSize natural = !label                                          ? widget->size()
                              : label->wrapWidth() == 0 && label->isVisible() ? label->size()
                                                                              : label->textSize(0);
        Control control{widget, label, QRect(place, natural), natural, 0, 0};
        if (label && control.designed.right() >= width &&
            width - place.x() - textMargin >= narrowestText) {
            control.wrap = width - place.x() - textMargin;
            control.size = label->textSize(control.wrap);
        }
        designedBottom = qMax(designedBottom, control.designed.bottom());
        controls.append(control);
    }
    std::stable_sort(controls.begin(), controls.end(), [](const Control &a, const Control &b) {
        return a.designed.top() < b.designed.top();
    });
    int right = 0;
    int bottom = 0;
    for (int i = 0; i < controls.size(); ++i) {
        Control &control = controls[i];
        for (int j = 0; j < i; ++j) {
            const Control &above = controls.at(j);
            if (above.wrap && above.designed.bottom() < control.designed.top())
                control.shift = qMax(control.shift,
                                     above.shift + above.size.height() - above.designed.height());
        }
        const QRect now(control.designed.topLeft() + QPoint(0, control.shift), control.size);
        right = qMax(right, now.right() + 1);
        bottom = qMax(bottom, now.bottom());
        if (apply) {
            if (control.label)
                control.label->setWrapWidth(control.wrap);
            control.widget->move(now.topLeft());
        }
    }
    return QSize(right, designedClientSize_.height() + qMax(0, bottom - designedBottom));
}

void TForm::showEvent(QShowEvent *event)
{
    // Before the window is mapped, so that it appears where it stays.
    if (!fittedIntoScreen_ && !event->spontaneous()) {
        fittedIntoScreen_ = true;
        arranging_ = true;
        fitIntoScreen();
        layoutFrame();
    }
    askForSize(size());
    QWidget::showEvent(event);
    if (!focusWidget())
        focusFirstControl();
}

void TForm::askForSize(const QSize &outerSize)
{
    QWindow *window = windowHandle();
    const qreal ratio = devicePixelRatioF();
    // Steps of one device pixel fit every size.
    if (!window || !designedClientSize_.isValid() || qRound(ratio) < 2)
        return;
    const QSize base(stepBase(outerSize.width(), ratio), stepBase(outerSize.height(), ratio));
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
    else if (event->type() == QEvent::ActivationChange)
        repaintForActivation();
    QWidget::changeEvent(event);
}

void TForm::repaintForActivation()
{
    // The frame and the caption are drawn in the active or the inactive
    // colours; nothing else repaints them when only the activation moves.
    captionBar_->update();
    const auto *skin = qobject_cast<const TsSkinStyle *>(style());
    int outline = 0;
    const SkinSection::ActivationChange frame =
        skin ? skin->activationChange(this, &outline) : SkinSection::ActivationChange::Face;
    // Everything, where the whole face changes: the window's background
    // shows through its controls.
    if (frame == SkinSection::ActivationChange::Face) {
        update();
        return;
    }
    // The outline alone, a pixel wider for where it falls on device pixels,
    // rather than the whole window and every control in it again.
    if (frame == SkinSection::ActivationChange::Outline) {
        const int edge = outline + 1;
        update(QRegion(rect()) - QRegion(rect().adjusted(edge, edge, -edge, -edge)));
    }
    // Controls whose skin tells the two apart; those whose palette does
    // repaint themselves.
    if (!skin->controlsChangeWithActivation())
        return;
    const QList<QWidget *> widgets = findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!widget->isWindow() && widget->isVisible() &&
            skin->activationChange(widget) != SkinSection::ActivationChange::None)
            widget->update();
    }
}

void TForm::layoutFrame()
{
    const QRect client = clientRectFor(size());
    captionBar_->setGeometry(BorderWidth, BorderWidth, client.width(), CaptionHeight);
    if (!clientArea_)
        return;
    // Until the window is shown its controls are not measured: they stand
    // as designed, which is all a window nobody opens needs.
    const ClientFit fit = arranging_ ? fitClient(client.size()) : ClientFit();
    if (!fit.scrolls() && !clientScroller_) {
        if (arranging_)
            arrangeClient(fit.textWidth, true);
        clientArea_->setGeometry(client);
        return;
    }
    if (!clientScroller_) {
        clientScroller_ = new QScrollArea(this);
        clientScroller_->setObjectName(QStringLiteral("clientScroller"));
        clientScroller_->setFrameShape(QFrame::NoFrame);
        clientScroller_->setFocusPolicy(Qt::NoFocus);
        clientScroller_->viewport()->setAutoFillBackground(false);
        clientScroller_->setWidgetResizable(false);
        clientScroller_->setWidget(clientArea_);
        clientScroller_->show();
    }
    // The bars the content needs, decided here, so that the controls were
    // laid out for the view that remains beside them.
    clientScroller_->setVerticalScrollBarPolicy(fit.vertical ? Qt::ScrollBarAlwaysOn
                                                             : Qt::ScrollBarAlwaysOff);
    clientScroller_->setHorizontalScrollBarPolicy(fit.horizontal ? Qt::ScrollBarAlwaysOn
                                                                 : Qt::ScrollBarAlwaysOff);
    clientScroller_->setGeometry(client);
    arrangeClient(fit.textWidth, true);
    // At its designed size the content fits, without scroll bars.
    clientArea_->resize(fit.scrolls() ? fit.content : client.size());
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

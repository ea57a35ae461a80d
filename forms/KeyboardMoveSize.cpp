/*
 * Runs one keyboard move or resize at a time as an event filter on the whole application. start()
 * ends a running one, keeping its result, and creates the next, which grabs the keyboard.
 * eventFilter() turns arrow keys into apply() steps and ends through finish(), which gives the
 * keyboard back and schedules the object's deletion.
 */
#include "forms/KeyboardMoveSize.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {
// Becomes null by itself when the object is deleted, whether after finish() or along with its
// parent window.
QPointer<KeyboardMoveSize> current;
} // namespace

void KeyboardMoveSize::start(QWidget *window, Mode mode)
{
    if (current)
        current->finish(true);
    current = new KeyboardMoveSize(window, mode);
}

KeyboardMoveSize *KeyboardMoveSize::running()
{
    return current;
}

KeyboardMoveSize::KeyboardMoveSize(QWidget *window, Mode mode)
    : QObject(window), window_(window), mode_(mode), start_(window->geometry())
{
    // Every key and click of the program comes here first while it runs,
    // whichever control has the focus.
    qApp->installEventFilter(this);
    window_->setCursor(mode == Move ? Qt::SizeAllCursor : Qt::SizeFDiagCursor);
    window_->grabKeyboard();
}

KeyboardMoveSize::~KeyboardMoveSize()
{
    qApp->removeEventFilter(this);
}

void KeyboardMoveSize::finish(bool keep)
{
    qApp->removeEventFilter(this);
    window_->releaseKeyboard();
    window_->unsetCursor();
    if (!keep)
        window_->setGeometry(start_);
    // Deferred, because finish() is also called from inside this object's own eventFilter().
    deleteLater();
}

void KeyboardMoveSize::apply(int dx, int dy)
{
    if (mode_ == Move) {
        window_->move(window_->pos() + QPoint(dx, dy));
        return;
    }
    // Clamped to the window's limits: at width 203 with a minimum of 200, a step of -8 asks for
    // 195 and gives 200.
    const QSize wanted = (window_->size() + QSize(dx, dy))
                             .expandedTo(window_->minimumSize())
                             .boundedTo(window_->maximumSize());
    window_->resize(wanted);
}

bool KeyboardMoveSize::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    // Accepting the override keeps shortcuts from firing, so the key arrives as a KeyPress below.
    case QEvent::ShortcutOverride:
        event->accept();
        return true;
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int distance = (key->modifiers() & Qt::ControlModifier) ? 1 : step;
        switch (key->key()) {
        case Qt::Key_Left:
            apply(-distance, 0);
            break;
        case Qt::Key_Right:
            apply(distance, 0);
            break;
        case Qt::Key_Up:
            apply(0, -distance);
            break;
        case Qt::Key_Down:
            apply(0, distance);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            finish(true);
            break;
        case Qt::Key_Escape:
            finish(false);
            break;
        default:
            break;
        }
        // Keys without a meaning here are swallowed too, so the focused control sees none of them.
        return true;
    }
    case QEvent::KeyRelease:
        return true;
    case QEvent::MouseButtonPress:
        finish(true);
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

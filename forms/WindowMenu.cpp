/*
 * Gives a form its window menu, opened by Alt+Space or by a context menu request on the caption
 * bar. Both routes lead to popUp(), which reads the form's state, enables the entries that fit it,
 * waits for a choice and carries it out on the form or its frame.
 */
#include "forms/WindowMenu.h"

#include "forms/KeyboardMoveSize.h"
#include "forms/TForm.h"
#include "forms/WindowSystem.h"
#include "skin/TCaptionBar.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QShortcut>

namespace {

// A Wayland compositor places every window itself.
bool compositorPlacesWindows()
{
    return WindowSystem::isWayland();
}

} // namespace

WindowMenu::WindowMenu(TForm *form) : QObject(form), form_(form), captionBar_(form->captionBar())
{
    auto *shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), form);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] { popUp(keyboardPosition()); });
    captionBar_->installEventFilter(this);
}

QPoint WindowMenu::keyboardPosition() const
{
    // The bar's bottom left corner, so that a menu opened by keyboard hangs just below it.
    return captionBar_->mapToGlobal(QPoint(0, captionBar_->height()));
}

bool WindowMenu::eventFilter(QObject *watched, QEvent *event)
{
    // The caption bar's events still come while the form is taken down,
    // when the form is no longer a TForm to ask: the bar is kept from the start.
    if (watched == captionBar_ && event->type() == QEvent::ContextMenu) {
        popUp(static_cast<QContextMenuEvent *>(event)->globalPos());
        // Returning true ends the event here, so the caption bar does not handle it as well.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void WindowMenu::popUp(const QPoint &globalPosition)
{
    // exec() below runs its own event loop, in which another request can arrive; it is dropped
    // while a menu is open.
    if (openMenu_)
        return;
    const bool maximized = form_->isMaximized();
    const bool minimized = form_->isMinimized();
    // A form of fixed size has equal minimum and maximum sizes, as setFixedSize() leaves them, and
    // gets no Size entry.
    const bool sizeable = form_->minimumSize() != form_->maximumSize();
    const bool canMaximize = form_->frame()->canMaximize();
    const bool dialog = form_->windowType() == Qt::Dialog;

    QMenu menu(form_);
    menu.setObjectName(QStringLiteral("windowMenu"));
    QAction *restore = menu.addAction(tr("Восстановить"));
    restore->setEnabled(maximized || minimized);
    QAction *move = menu.addAction(tr("Переместить"));
    // Only moving depends on who places the window; Size stays available under Wayland.
    move->setEnabled(!maximized && !compositorPlacesWindows());
    QAction *size = menu.addAction(tr("Размер"));
    size->setEnabled(!maximized && sizeable);
    QAction *minimize = menu.addAction(tr("Свернуть"));
    minimize->setEnabled(!dialog && !minimized);
    QAction *maximize = menu.addAction(tr("Развернуть"));
    maximize->setEnabled(canMaximize && !maximized);
    menu.addSeparator();
    QAction *close = menu.addAction(tr("Закрыть"));
    close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    menu.setDefaultAction(close);

    openMenu_ = &menu;
    const QAction *chosen = menu.exec(globalPosition);
    // The menu lives on the stack, so the pointer must be cleared before this function returns, or
    // no later menu would open.
    openMenu_ = nullptr;

    // Dismissing the menu yields a null action, which matches no branch. Disabled entries cannot
    // be chosen, so the branches need not check the state again.
    if (chosen == restore) {
        // Restore is enabled only when the form is minimised or maximised, so if it is not
        // minimised, toggling takes it out of the maximised state.
        if (minimized)
            form_->showNormal();
        else
            form_->frame()->toggleMaximized();
    } else if (chosen == move) {
        KeyboardMoveSize::start(form_, KeyboardMoveSize::Move);
    } else if (chosen == size) {
        KeyboardMoveSize::start(form_, KeyboardMoveSize::Size);
    } else if (chosen == minimize) {
        form_->showMinimized();
    } else if (chosen == maximize) {
        form_->frame()->toggleMaximized();
    } else if (chosen == close) {
        form_->close();
    }
}

/*
 * Turns typed characters into a prefix and moves the focus to the first button whose caption fits
 * it. Keys arrive by two routes: handleKey judges those passed to it, while an event filter,
 * installed on the application when a search starts, catches the space before the focused button
 * does. Both routes lengthen the prefix through extend, which accepts only a prefix that some
 * button matches. The timer, Enter and Escape call end.
 */
#include "launcher/TypeToFind.h"

#include "forms/TForm.h"
#include "skin/TCaptionBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

TypeToFind::TypeToFind(TForm *window) : QObject(window), window_(window)
{
    // Starting a running timer begins its interval anew, so the pause counts from the last
    // accepted key.
    pause_.setSingleShot(true);
    pause_.setInterval(pauseEndingSearchMs);
    connect(&pause_, &QTimer::timeout, this, &TypeToFind::end);
}

bool TypeToFind::handleKey(const QKeyEvent *event)
{
    const bool running = !prefix_.isEmpty();
    if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier) {
        if (!running)
            return false;
        prefix_.chop(1);
        if (prefix_.isEmpty()) {
            end();
            return true;
        }
        pause_.start();
        // Looks from the start of the tab order again, so the focus can go back: with News before
        // Next, "nex" shortened to "ne" returns to News.
        QAbstractButton *found = firstMatch(prefix_);
        if (found)
            found->setFocus(Qt::ShortcutFocusReason);
        showState(found);
        return true;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // Arrow and modifier keys give no text, and a character outside the BMP gives two units;
    // neither can join a search.
    const QString typed = event->text();
    if (typed.size() != 1)
        return false;
    const QChar c = typed.at(0);
    // A search starts with a letter or digit; once it runs, any character
    // a caption can hold goes on with it.
    if (!(c.isLetterOrNumber() || (running && c.isPrint())))
        return false;
    // The key counts as taken even if no button matches the longer prefix.
    extend(prefix_ + typed);
    return true;
}

void TypeToFind::extend(const QString &candidate)
{
    QAbstractButton *found = firstMatch(candidate);
    if (!found) {
        // The timer is left alone, so a key without a match does not prolong the search.
        if (!prefix_.isEmpty())
            showState(nullptr);
        return;
    }
    // Tested before the assignment below, since an empty prefix is what marks the first character.
    if (prefix_.isEmpty())
        qApp->installEventFilter(this);
    prefix_ = candidate;
    pause_.start();
    found->setFocus(Qt::ShortcutFocusReason);
    showState(found);
}

QAbstractButton *TypeToFind::firstMatch(const QString &prefix) const
{
    // The focus chain is a ring, so coming back to the window means that every widget was seen.
    for (QWidget *w = window_->nextInFocusChain(); w && w != window_; w = w->nextInFocusChain()) {
        auto *button = qobject_cast<QAbstractButton *>(w);
        if (!button || button->window() != window_ || !button->isVisibleTo(window_) ||
            !button->isEnabled() || !(button->focusPolicy() & Qt::TabFocus))
            continue;
        if (button->text().startsWith(prefix, Qt::CaseInsensitive))
            return button;
    }
    return nullptr;
}

void TypeToFind::showState(const QAbstractButton *found)
{
    TCaptionBar *bar = window_->captionBar();
    // Both values go into one arg() call, so a "%1" typed into the prefix is not taken for a
    // placeholder.
    bar->setCaption(tr("%1 — поиск: %2").arg(window_->windowTitle(), prefix_));
    bar->setAccessibleDescription(found ? tr("Поиск: %1. Найдено: %2").arg(prefix_, found->text())
                                        : tr("Поиск: %1. Больше ничего не найдено").arg(prefix_));
}

void TypeToFind::end()
{
    if (prefix_.isEmpty())
        return;
    qApp->removeEventFilter(this);
    pause_.stop();
    prefix_.clear();
    window_->captionBar()->setCaption(window_->windowTitle());
    window_->captionBar()->setAccessibleDescription(QString());
}

bool TypeToFind::eventFilter(QObject *watched, QEvent *event)
{
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!key || !widget || widget->window() != window_)
        return QObject::eventFilter(watched, event);
    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    switch (keyEvent->key()) {
    case Qt::Key_Space:
        if (keyEvent->modifiers() & ~Qt::ShiftModifier)
            break;
        // Only the press adds a space, but the release is swallowed too, since buttons click when
        // the space is released.
        if (event->type() == QEvent::KeyPress)
            extend(prefix_ + QLatin1Char(' '));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // The key does what it always does, and the search is over.
        if (event->type() == QEvent::KeyPress)
            end();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

#include "launcher/TypeToFind.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QWidget>

namespace {
constexpr qint64 pauseEndingSearchMs = 1000;
} // namespace

bool TypeToFind::handleKey(QWidget *window, const QKeyEvent *event)
{
    const bool recent = lastKey_.isValid() && lastKey_.elapsed() <= pauseEndingSearchMs;
    if (!recent)
        prefix_.clear();

    if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier) {
        if (prefix_.isEmpty())
            return false;
        prefix_.chop(1);
        lastKey_.start();
        if (!prefix_.isEmpty())
            focusFirstMatch(window, prefix_);
        return true;
    }

    const QString typed = event->text();
    const bool letter =
        typed.size() == 1 && typed.at(0).isLetterOrNumber() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!letter)
        return false;
    const QString candidate = prefix_ + typed;
    if (focusFirstMatch(window, candidate)) {
        prefix_ = candidate;
        lastKey_.start();
    }
    return true;
}

bool TypeToFind::focusFirstMatch(QWidget *window, const QString &prefix)
{
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        auto *button = qobject_cast<QAbstractButton *>(w);
        if (!button || button->window() != window || !button->isVisibleTo(window) ||
            !button->isEnabled() || !(button->focusPolicy() & Qt::TabFocus))
            continue;
        if (button->text().startsWith(prefix, Qt::CaseInsensitive)) {
            button->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
    }
    return false;
}

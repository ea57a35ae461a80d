#include "skin/TsMemo.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

TsMemo::TsMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Long unbroken runs such as addresses still wrap at the box's edge.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control instead of typing a tab.
    setTabChangesFocus(true);
}

QColor TsMemo::color() const
{
    return palette().color(QPalette::Base);
}

void TsMemo::setColor(const QColor &background)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, background);
    setPalette(p);
}

QColor TsMemo::fontColor() const
{
    return palette().color(QPalette::Text);
}

void TsMemo::setFontColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

int TsMemo::room() const
{
    const QTextCursor cursor = textCursor();
    const int length = document()->characterCount() - 1;
    return maxLength - length + (cursor.selectionEnd() - cursor.selectionStart());
}

QString TsMemo::fitted(const QString &text, int room)
{
    if (room <= 0)
        return {};
    if (text.size() <= room)
        return text;
    return text.left(text.at(room).isLowSurrogate() ? room - 1 : room);
}

void TsMemo::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const QString text = source->text();
    const int available = room();
    if (text.size() <= available) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QApplication::beep();
    QMimeData cut;
    cut.setText(fitted(text, available));
    QPlainTextEdit::insertFromMimeData(&cut);
}

void TsMemo::keyPressEvent(QKeyEvent *event)
{
    const bool newLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // A key with Ctrl is a shortcut, unless Alt is held too (AltGr).
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool shortcut =
        (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) && !(modifiers & Qt::AltModifier);
    const bool typed = !shortcut && !event->text().isEmpty() && event->text().at(0).isPrint();
    if ((newLine || typed) && !isReadOnly() && room() < (newLine ? 1 : event->text().size())) {
        QApplication::beep();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TsMemo::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    const int available = room() + event->replacementLength();
    if (commit.size() <= available) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QApplication::beep();
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(fitted(commit, available), event->replacementStart(),
                        event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&cut);
}

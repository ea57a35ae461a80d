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

QString TsMemo::typedText(const QKeyEvent *event) const
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return QStringLiteral("\n");
    QString text = event->text();
    if (text.isEmpty())
        return {};
    // The editor's own rule for what a key types, so that nothing it inserts
    // escapes the count: format characters (joiners, soft hyphens) whatever
    // the modifiers, as some layouts type them with Ctrl+Shift; nothing else
    // with Ctrl or Ctrl+Shift alone, which are shortcuts (Ctrl+Alt is AltGr).
    const QChar first = text.at(0);
    if (first.category() == QChar::Other_Format)
        return text;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return {};
    const bool pair = first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
    if (first.isPrint() || first.category() == QChar::Other_PrivateUse || pair ||
        (first == QLatin1Char('\t') && !tabChangesFocus()))
        return text;
    return {};
}

void TsMemo::keyPressEvent(QKeyEvent *event)
{
    // A key's text goes in whole or not at all, so a character outside the
    // basic plane is never split.
    if (!isReadOnly() && room() < typedText(event).size()) {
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

#pragma once

#include <QElapsedTimer>
#include <QString>

class QKeyEvent;
class QWidget;

// Type to find on a window of buttons: letters typed within a second of each
// other make a prefix, and the focus moves to the first button, in tab order,
// whose caption starts with it, ignoring case. Backspace shortens the prefix.
// Letters that match nothing change nothing.
class TypeToFind
{
public:
    // Takes the key if it is part of a search in `window`.
    bool handleKey(QWidget *window, const QKeyEvent *event);

private:
    static bool focusFirstMatch(QWidget *window, const QString &prefix);

    QString prefix_;
    QElapsedTimer lastKey_;
};

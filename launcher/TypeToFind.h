#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QAbstractButton;
class QKeyEvent;
class TForm;

// Type to find on a window of buttons: letters typed within a second of each
// other make a prefix, and the focus moves to the first button, in tab order,
// whose caption starts with it, ignoring case. Once a prefix runs, a space or
// a punctuation mark extends it too, instead of pressing the focused button.
// Backspace shortens the prefix; characters that match nothing change
// nothing. While it runs the caption shows it, and the caption bar's
// accessible description says what was found, for screen readers.
class TypeToFind : public QObject
{
    Q_OBJECT

public:
    static constexpr int pauseEndingSearchMs = 1000;

    explicit TypeToFind(TForm *window);

    // Takes the key if it is part of a search; the window calls it for the
    // keys its controls leave to it.
    bool handleKey(const QKeyEvent *event);

    // The running prefix; empty when no search runs.
    QString prefix() const { return prefix_; }

protected:
    // While a prefix runs, a space reaches the search before the focused button.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractButton *firstMatch(const QString &prefix) const;
    void extend(const QString &candidate);
    void showState(const QAbstractButton *found);
    void end();

    TForm *window_;
    QString prefix_;
    QTimer pause_;
};

#pragma once

#include <QObject>
#include <QRect>

class QWidget;

// Moving or sizing a window with the keyboard, as the window menu's
// Переместить and Размер do: the arrow keys move the window, or its right and
// bottom edges, by 8 pixels, with Ctrl by one; Enter or a click keeps the
// result, Esc puts the window back where it was.
class KeyboardMoveSize : public QObject
{
    Q_OBJECT

public:
    enum Mode { Move, Size };

    static constexpr int step = 8;

    // Starts on `window`; ends by itself.
    static void start(QWidget *window, Mode mode);

    // The one running, or nullptr.
    static KeyboardMoveSize *running();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyboardMoveSize(QWidget *window, Mode mode);
    ~KeyboardMoveSize() override;

    void finish(bool keep);
    void apply(int dx, int dy);

    QWidget *window_;
    Mode mode_;
    QRect start_;
};

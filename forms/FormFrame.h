#pragma once

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QRect>

class QMouseEvent;
class QWidget;

// What a form's own frame does with the pointer: the border resizes the
// window, the caption moves it, and a double click on the caption maximises
// or restores it. A press becomes a move or a resize only once the pointer
// has travelled the drag distance with the button held. From there the
// window system takes the drag over where it can; otherwise the frame moves
// or resizes the window itself. A Wayland compositor is handed the drag at
// the press itself, the only time it knows the grip by. Either way the point
// under the pointer at the press stays under the pointer.
class FormFrame : public QObject
{
    Q_OBJECT

public:
    static constexpr int borderWidth = 4;
    static constexpr int captionHeight = 22;

    // Watches the pointer events that reach `form`, including those its
    // caption bar leaves to it.
    explicit FormFrame(QWidget *form);

    // The edges a press at `position`, in the form's coordinates, resizes;
    // none for a window that cannot be resized.
    Qt::Edges edgesAt(const QPoint &position) const;
    // True where a press moves the window.
    bool isOnCaption(const QPoint &position) const;

    // Dialogs and windows of a fixed size keep their size.
    bool canMaximize() const;
    void toggleMaximized();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Drag { None, Pressed, ByHand };

    bool press(QMouseEvent *event);
    bool move(QMouseEvent *event);
    bool release(QMouseEvent *event);
    bool doubleClick(QMouseEvent *event);
    // Asks the window system to carry on with the drag; false where it
    // cannot, and the frame does it itself.
    bool handOver();
    // The form's geometry with the pointer at `global`, the grip kept.
    QRect draggedGeometry(const QPointF &global) const;
    void updateCursor(const QPoint &position);

    QWidget *form_;
    Drag drag_ = Drag::None;
    // None while the caption moves the window.
    Qt::Edges edges_;
    QPointF pressGlobal_;
    QRect pressGeometry_;
};

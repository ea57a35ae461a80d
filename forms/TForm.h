#pragma once

#include "forms/FormFrame.h"

#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

class LaunchToken;
class QScrollArea;
class TCaptionBar;
class WindowMenu;

// Base of every window of the program. A form draws its own frame: a border
// of BorderWidth pixels and a caption bar of CaptionHeight pixels, which
// answer the pointer as FormFrame says. A form's size is its outer size,
// frame included; its controls sit in the client area inside the frame, so
// their coordinates are measured from the client area's top-left corner.
class TForm : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QPoint designedPosition READ designedPosition WRITE setDesignedPosition)

public:
    static constexpr int BorderWidth = FormFrame::borderWidth;
    static constexpr int CaptionHeight = FormFrame::captionHeight;

    // `kind` is Qt::Window for the program's windows, Qt::Dialog for boxes
    // that belong to the window given as parent.
    explicit TForm(QWidget *parent = nullptr, Qt::WindowType kind = Qt::Window);
    ~TForm() override;

    // Makes the form visible, restored if minimised, in front and active.
    // A form that is already visible is only brought to the front. Where the
    // compositor places windows (Wayland) that is done by activation, and only
    // a compositor without it gets the window mapped again; designed
    // positions are not applied there.
    void Show();
    // Show() on behalf of another start of the program, with the token the
    // desktop gave that start to bring its window to the front.
    void Show(const LaunchToken &token);

    // Shows the form application-modal and returns once it is closed.
    void ShowModal();

    QWidget *clientArea() const { return clientArea_; }
    // Holds the client area once the window is smaller than designed, so
    // that every control can still be scrolled to; nullptr until then. Its
    // scroll bars take room beside the controls, never over them; text that
    // has less than its designed width wraps, and pushes what stands below
    // it down.
    QScrollArea *clientScroller() const { return clientScroller_; }
    TCaptionBar *captionBar() const { return captionBar_; }
    FormFrame *frame() const { return frame_; }
    WindowMenu *windowMenu() const { return windowMenu_; }

    // The screen position the form opens at; set from the form description.
    QPoint designedPosition() const { return designedPosition_; }
    void setDesignedPosition(const QPoint &position);

    // Client area in the form's own coordinates for a form of `outerSize`.
    static QRect clientRectFor(const QSize &outerSize);

signals:
    void closed();

protected:
    // Takes the client area built from the form description and places it
    // inside the frame.
    void adoptClientArea(QWidget *clientArea);

    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // How the client area's content is laid out in a client area of a size.
    struct ClientFit
    {
        QSize content;
        // Text is laid out within this width.
        int textWidth = 0;
        bool vertical = false;
        bool horizontal = false;
        bool scrolls() const { return vertical || horizontal; }
    };

    void layoutFrame();
    // Keeps a window that is opened the first time inside its screen's
    // available area, in device pixels too: at its designed place when it
    // fits there, moved just enough when not, and no larger than the area.
    // A window that still needs a vertical scroll bar is widened by it where
    // the area has room, and one whose text wrapped grows in height for it.
    void fitIntoScreen();
    ClientFit fitClient(const QSize &clientSize) const;
    // Lays the controls out for a view `width` pixels wide: labels wider
    // than that wrap, and whatever stands below a label that grew moves down
    // by as much. Returns the room the controls take; `apply` places them.
    QSize arrangeClient(int width, bool apply) const;
    int scrollBarExtent() const;
    // Asks the window manager for sizes in steps that include `outerSize`.
    void askForSize(const QSize &outerSize);
    void focusFirstControl();
    // Repaints what is drawn in the active or the inactive colours.
    void repaintForActivation();
    // False when the form has no cancel button to press.
    bool pressCancelButton();

    TCaptionBar *captionBar_ = nullptr;
    FormFrame *frame_ = nullptr;
    WindowMenu *windowMenu_ = nullptr;
    // The control of another window that showed this one: it gets the focus
    // back when this one closes.
    QPointer<QWidget> opener_;
    QWidget *clientArea_ = nullptr;
    QScrollArea *clientScroller_ = nullptr;
    QSize designedClientSize_;
    QPoint designedPosition_;
    // Where each control of the client area stands in the design, taken
    // before the first time the controls are arranged.
    mutable QHash<QWidget *, QPoint> designedPlaces_;
    bool fittedIntoScreen_ = false;
    // Controls are measured only once the window is shown.
    bool arranging_ = false;
};

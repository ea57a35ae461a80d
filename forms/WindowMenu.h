#pragma once

#include <QObject>
#include <QPoint>

class QAction;
class QMenu;
class TCaptionBar;
class TForm;

// The window menu a form with a frame of its own must offer, as the window
// manager's would: Восстановить, Переместить, Размер, Свернуть, Развернуть and
// Закрыть, each enabled when it applies to the window as it is. Alt+Space
// opens it below the caption's left end, a right click on the caption at the
// pointer; Move and Size go on with the arrow keys.
class WindowMenu : public QObject
{
    Q_OBJECT

public:
    explicit WindowMenu(TForm *form);

    // Opens the menu at `globalPosition` and returns once it is closed.
    void popUp(const QPoint &globalPosition);
    // Where Alt+Space opens it: below the caption's left end.
    QPoint keyboardPosition() const;

    // The menu while it is open, for whoever needs to look at it; nullptr
    // otherwise.
    QMenu *openMenu() const { return openMenu_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TForm *form_;
    TCaptionBar *captionBar_;
    QMenu *openMenu_ = nullptr;
};

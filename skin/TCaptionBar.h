#pragma once

#include <QPoint>
#include <QWidget>

class QToolButton;

// The caption bar of a form's own frame: the caption and the minimise,
// maximise/restore and close buttons. Dragging it moves the window and a
// double click maximises or restores it.
class TCaptionBar : public QWidget
{
    Q_OBJECT

public:
    explicit TCaptionBar(QWidget *parent);

    QString caption() const { return caption_; }
    void setCaption(const QString &caption);

    // Brings the maximise button in line with the window's state.
    void updateButtons();

    // A dialog's caption has the close button only.
    void setDialogStyle(bool dialog);

    // The width the caption needs to show its text and buttons whole.
    int preferredWidth() const;

    QToolButton *minimizeButton() const { return minimizeButton_; }
    QToolButton *maximizeButton() const { return maximizeButton_; }
    QToolButton *closeButton() const { return closeButton_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QToolButton *makeButton(const char *name, const QString &toolTip);
    void toggleMaximized();

    QString caption_;
    bool dialog_ = false;
    QToolButton *minimizeButton_ = nullptr;
    QToolButton *maximizeButton_ = nullptr;
    QToolButton *closeButton_ = nullptr;

    // Moving by hand where the window system cannot do it for us.
    bool dragging_ = false;
    QPoint dragOffset_;
};

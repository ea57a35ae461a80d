#pragma once

#include <QPixmap>
#include <QPoint>
#include <QWidget>

class TCaptionButton;

// The caption bar of a form's own frame: the window's icon, its caption and
// the minimise, maximise/restore and close buttons, in the active or the
// inactive colours of the skin. Dragging it moves the window and a double
// click maximises or restores it.
class TCaptionBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString skinSection READ skinSection WRITE setSkinSection)

public:
    explicit TCaptionBar(QWidget *parent);

    QString skinSection() const { return skinSection_; }
    void setSkinSection(const QString &section) { skinSection_ = section; }

    QString caption() const { return caption_; }
    void setCaption(const QString &caption);

    // Brings the maximise button in line with the window's state.
    void updateButtons();

    // A dialog's caption has the close button only.
    void setDialogStyle(bool dialog);

    // The width the caption needs to show its text and buttons whole.
    int preferredWidth() const;

    // The caption buttons are made when the window is first shown, or when
    // first asked for: windows nobody opens do without them.
    TCaptionButton *minimizeButton() const;
    TCaptionButton *maximizeButton() const;
    TCaptionButton *closeButton() const;

    // Where the window's icon and the caption text are drawn.
    QRect iconRect() const;
    QRect textRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void ensureButtons() const;
    TCaptionButton *makeButton(const char *name, const char *symbol, const QString &toolTip) const;
    void toggleMaximized();
    void placeButtons();
    QColor textColor(bool active) const;

    QString skinSection_ = QStringLiteral("CAPTION");
    QString caption_;
    bool dialog_ = false;
    mutable TCaptionButton *minimizeButton_ = nullptr;
    mutable TCaptionButton *maximizeButton_ = nullptr;
    mutable TCaptionButton *closeButton_ = nullptr;

    // A press becomes a move only once the pointer has travelled the drag
    // distance with the button held; a plain click moves nothing.
    bool pressed_ = false;
    bool movingByHand_ = false;
    QPoint pressGlobal_;
    QPoint dragOffset_;
};

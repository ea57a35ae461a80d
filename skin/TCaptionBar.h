#pragma once

#include "skin/SkinSections.h"

#include <QWidget>

class QStyleOptionTitleBar;
class TCaptionButton;

// The caption bar of a form's own frame: the window's icon, its caption and
// the minimise, maximise/restore and close buttons, drawn and laid out by the
// style as a title bar, active or inactive. It reports its buttons; moving,
// maximising and closing the window is the frame's business, and presses
// on the bar itself are left to the window.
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

    // The maximise button shows "restore" while the window is maximised.
    void setMaximized(bool maximized);

    // A dialog's caption has the close button only.
    void setDialogStyle(bool dialog);

    // The width the caption needs to show its text and buttons whole.
    int preferredWidth() const;

    TCaptionButton *minimizeButton() const { return minimizeButton_; }
    TCaptionButton *maximizeButton() const { return maximizeButton_; }
    TCaptionButton *closeButton() const { return closeButton_; }

    void initStyleOption(QStyleOptionTitleBar *option) const;

signals:
    void minimizeClicked();
    void maximizeClicked();
    void closeClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TCaptionButton *makeButton(const char *name, const char *symbol, const QString &toolTip);
    void placeButtons();

    QString skinSection_ = SkinSections::caption;
    QString caption_;
    bool dialog_ = false;
    TCaptionButton *minimizeButton_ = nullptr;
    TCaptionButton *maximizeButton_ = nullptr;
    TCaptionButton *closeButton_ = nullptr;
};

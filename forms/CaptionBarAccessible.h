#pragma once

#include <QAccessibleWidget>

// A form's caption bar as assistive technology sees it: a title bar named by
// the window's caption, holding the caption buttons. What the bar shows
// besides the caption (a running search) is its description.
class CaptionBarAccessible : public QAccessibleWidget
{
public:
    explicit CaptionBarAccessible(QWidget *captionBar);

    QString text(QAccessible::Text kind) const override;
};

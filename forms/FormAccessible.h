#pragma once

#include <QAccessibleWidget>

// A window of the program as assistive technology sees it: a frame named by
// its caption, or, for a message box, an alert whose description is its
// text, so that a screen reader reads the message when the box opens.
class FormAccessible : public QAccessibleWidget
{
public:
    FormAccessible(QWidget *form, QAccessible::Role role);

    QString text(QAccessible::Text kind) const override;
};

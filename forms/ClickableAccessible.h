#pragma once

#include <QAccessibleWidget>

// What assistive technology sees of the program's pictures and labels: a
// picture or label that answers clicks offers a press action, and a label
// that opens a page is a link.
class ClickableAccessible : public QAccessibleWidget
{
public:
    // `clickableRole` while something answers the widget's clicks.
    ClickableAccessible(QWidget *widget, QAccessible::Role plainRole,
                        QAccessible::Role clickableRole);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text kind) const override;
    QStringList actionNames() const override;
    void doAction(const QString &action) override;

private:
    bool clickable() const;

    QAccessible::Role clickableRole_;
};

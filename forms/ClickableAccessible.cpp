/*
 * Derives both the role and the press action from clickable(), which asks the widget afresh on
 * each query, so the answers follow the widget as its clicks are connected or dropped.
 */
#include "forms/ClickableAccessible.h"

#include "forms/TImage.h"
#include "forms/TLabel.h"

ClickableAccessible::ClickableAccessible(QWidget *widget, QAccessible::Role plainRole,
                                         QAccessible::Role clickableRole)
    : QAccessibleWidget(widget, plainRole), clickableRole_(clickableRole)
{
}

QAccessible::Role ClickableAccessible::role() const
{
    return clickable() ? clickableRole_ : QAccessibleWidget::role();
}

// Knows two widget kinds; anything else counts as not clickable and keeps its plain role.
bool ClickableAccessible::clickable() const
{
    if (auto *image = qobject_cast<const TImage *>(widget()))
        return image->isClickable();
    if (auto *label = qobject_cast<const TLabel *>(widget()))
        return label->isClickable();
    return false;
}

QString ClickableAccessible::text(QAccessible::Text kind) const
{
    QString own = QAccessibleWidget::text(kind);
    // Only an empty name falls back to the label's text, so an accessible name set on the widget
    // wins.
    if (kind == QAccessible::Name && own.isEmpty()) {
        if (auto *label = qobject_cast<const QLabel *>(widget()))
            return label->text();
    }
    return own;
}

QStringList ClickableAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (clickable())
        names.prepend(pressAction());
    return names;
}

void ClickableAccessible::doAction(const QString &action)
{
    // Checked again here, since the widget may have stopped answering clicks after its action
    // names were read.
    if (action == pressAction() && clickable()) {
        // Queued, as a button's press is: a click that opens a modal box
        // would otherwise hold the screen reader's call until it is closed.
        QMetaObject::invokeMethod(widget(), "clicked", Qt::QueuedConnection);
        return;
    }
    QAccessibleWidget::doAction(action);
}

/*
 * Gives a message form's text as its description; for other windows and other text kinds Qt's
 * answer stands.
 */
#include "forms/FormAccessible.h"

#include "forms/TMessageForm.h"

FormAccessible::FormAccessible(QWidget *form, QAccessible::Role role)
    : QAccessibleWidget(form, role)
{
}

QString FormAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Description) {
        if (auto *box = qobject_cast<const TMessageForm *>(widget()))
            return box->text();
    }
    // A window's name is its caption.
    return QAccessibleWidget::text(kind);
}

/*
 * Answers a name query with the owning window's current title and leaves other text kinds to Qt.
 */
#include "forms/CaptionBarAccessible.h"

#include <QWidget>

CaptionBarAccessible::CaptionBarAccessible(QWidget *captionBar)
    : QAccessibleWidget(captionBar, QAccessible::TitleBar)
{
}

QString CaptionBarAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name)
        return widget()->window()->windowTitle();
    return QAccessibleWidget::text(kind);
}

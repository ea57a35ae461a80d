/*
 * Draws the focus frame through the widget's own style and decides which key events count as a
 * press.
 */
#include "forms/FocusRing.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

void FocusRing::paint(const QWidget *widget, QPainter *painter)
{
    QStyleOptionFocusRect option;
    option.initFrom(widget);
    // initFrom() does not fill this field.
    option.backgroundColor = widget->palette().color(widget->backgroundRole());
    widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, painter, widget);
}

bool FocusRing::isPressKey(const QKeyEvent *event)
{
    // A held key presses once, not once per repeat.
    if (event->isAutoRepeat())
        return false;
    // The keypad's Enter arrives with this modifier set.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier)
        return false;
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
           event->key() == Qt::Key_Space;
}

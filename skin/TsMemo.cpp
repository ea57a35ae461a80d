#include "skin/TsMemo.h"

TsMemo::TsMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Long unbroken runs such as addresses still wrap at the box's edge.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control instead of typing a tab.
    setTabChangesFocus(true);
}

QColor TsMemo::color() const
{
    return palette().color(QPalette::Base);
}

void TsMemo::setColor(const QColor &background)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, background);
    setPalette(p);
}

QColor TsMemo::fontColor() const
{
    return palette().color(QPalette::Text);
}

void TsMemo::setFontColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

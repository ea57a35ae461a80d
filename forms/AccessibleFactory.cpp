#include "forms/AccessibleFactory.h"

#include "forms/CaptionBarAccessible.h"
#include "forms/ClickableAccessible.h"
#include "forms/FormAccessible.h"

#include <QAccessible>
#include <QWidget>

namespace {

// Asked for each class of an object from its own up to QObject, until one
// answers: the most derived kind named here wins.
QAccessibleInterface *createInterface(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("TMessageForm"))
        return new FormAccessible(widget, QAccessible::AlertMessage);
    if (className == QLatin1String("TForm"))
        return new FormAccessible(widget, QAccessible::Window);
    if (className == QLatin1String("TCaptionBar"))
        return new CaptionBarAccessible(widget);
    if (className == QLatin1String("TImage"))
        return new ClickableAccessible(widget, QAccessible::Graphic, QAccessible::Graphic);
    // Interfaces can be made while a window is still being built, before its
    // clicks are connected, so a label decides what it is when asked.
    if (className == QLatin1String("TLabel"))
        return new ClickableAccessible(widget, QAccessible::StaticText, QAccessible::Link);
    return nullptr;
}

} // namespace

void AccessibleFactory::install()
{
    QAccessible::installFactory(createInterface);
}

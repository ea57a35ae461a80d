/*
 * Collects the twelve section names into a list, in the order the header declares them.
 */
#include "skin/SkinSections.h"

QStringList SkinSections::all()
{
    QStringList names;
    for (const char *name : {form, caption, captionButton, captionClose, button, edit, toolTip,
                             menu, menuItem, scrollBar, scrollGroove, scrollHandle})
        names << QString::fromLatin1(name);
    return names;
}

/*
 * Looks a control's address up in LinkTable, converting the strings to UTF-8 and back.
 */
#include "launcher/LinkCatalogue.h"

const LinkCatalogue::Entries &LinkCatalogue::entries()
{
    return LinkTable::entries();
}

QString LinkCatalogue::addressOf(QStringView control)
{
    return QString::fromStdString(LinkTable::addressOf(control.toString().toStdString()));
}

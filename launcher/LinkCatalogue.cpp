#include "launcher/LinkCatalogue.h"

const LinkCatalogue::Entries &LinkCatalogue::entries()
{
    return LinkTable::entries();
}

QString LinkCatalogue::endpointAddress(Endpoint endpoint)
{
    return QString::fromLatin1(LinkTable::endpointAddress(endpoint));
}

QString LinkCatalogue::addressOf(QStringView control)
{
    return QString::fromStdString(LinkTable::addressOf(control.toString().toStdString()));
}

#pragma once

#include "launcher/LinkTable.h"

#include <QString>
#include <QStringView>

// The link catalogue as the windows use it, with Qt strings.
class LinkCatalogue
{
public:
    using Endpoint = LinkTable::Endpoint;
    using Entry = LinkTable::Entry;
    using Entries = LinkTable::Entries;

    static const Entries &entries();

    // The address bound to `control`; empty for a control with no entry.
    static QString addressOf(QStringView control);
};

/*
 * Finds an entry by its control's name, scanning the table from the top, and joins the endpoint's
 * address and the path.
 */
#include "launcher/LinkTable.h"

const char *LinkTable::endpointAddress(Endpoint endpoint)
{
    switch (endpoint) {
    case Endpoint::Site:
        return SiteAddress;
    case Endpoint::Download:
        return DownloadAddress;
    case Endpoint::SocialPage:
        return SocialPageAddress;
    }
    // The switch covers every endpoint, so only a value outside the enum gets here.
    return "";
}

std::string LinkTable::addressOf(const Entry &entry)
{
    return std::string(endpointAddress(entry.endpoint)) + entry.path;
}

std::string LinkTable::addressOf(std::string_view control)
{
    for (const Entry &entry : entries) {
        if (control == entry.control)
            return addressOf(entry);
    }
    return {};
}

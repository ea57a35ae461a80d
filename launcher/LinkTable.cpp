#include "launcher/LinkTable.h"

namespace {

using Endpoint = LinkTable::Endpoint;

constexpr LinkTable::Entries catalogue{{
    {"sBitBtn11", Endpoint::Site, ""},
    {"Image1", Endpoint::Site, ""},
    {"sBitBtn42", Endpoint::Site, "/forum/last_posts/"},
    {"sBitBtn1", Endpoint::Site, "/forum/"},
    {"sBitBtn2", Endpoint::Site, "/foto/"},
    {"sBitBtn3", Endpoint::Site, "/loads/"},
    {"sBitBtn4", Endpoint::Site, "/news/"},
    {"sBitBtn5", Endpoint::Site, "/search/"},
    {"sBitBtn6", Endpoint::Site, "/stat/"},
    {"sBitBtn7", Endpoint::Site, "/users/"},
    {"sBitBtn8", Endpoint::Site, "/loads/category/5"},
    {"sBitBtn9", Endpoint::Site, "/loads/section/7"},
    {"sBitBtn10", Endpoint::Site, "/chat/"},
    {"sBitBtn15", Endpoint::Site, "/users/login_form/"},
    {"sBitBtn18", Endpoint::Site, "/users/logout/"},
    {"sBitBtn35", Endpoint::Site, "/users/add_form/"},
    {"sBitBtn12", Endpoint::Site, "/users/edit_form/"},
    {"sBitBtn14", Endpoint::Site, "/users/in_msg_box/"},
    {"sBitBtn41", Endpoint::Site, "/2/"},
    {"sBitBtn38", Endpoint::Site, "/news/rss/"},
    {"sBitBtn39", Endpoint::Site, "/stat/rss/"},
    {"sBitBtn40", Endpoint::Site, "/loads/rss/"},
    {"sBitBtn13", Endpoint::Site, "/documa/"},
    {"Label3", Endpoint::Site, "/users/info/1/"},
    {"Label4", Endpoint::Site, "/users/info/274/"},
    {"sBitBtn36", Endpoint::SocialPage, ""},
    {"sBitBtn30", Endpoint::Download, "/downloads.php"},
    {"sBitBtn23", Endpoint::Download, "/givecms.php?version=1.1.8.rar"},
    {"sBitBtn24", Endpoint::Download, "/givecms.php?version=1.1.8beta.rar"},
    {"sBitBtn25", Endpoint::Download, "/givecms.php?version=1.1.6.rar"},
    {"sBitBtn26", Endpoint::Download, "/givecms.php?version=1.1.4.rar"},
    {"sBitBtn29", Endpoint::Download, "/givecms.php?version=1.1.3.rar"},
    {"sBitBtn28", Endpoint::Download, "/givecms.php?version=1.1.2.rar"},
    {"sBitBtn27", Endpoint::Download, "/givecms.php?version=1.1Beta.rar"},
    {"sBitBtn31", Endpoint::Download, "/givecms.php?version=1.0Beta.rar"},
    {"sBitBtn32", Endpoint::Download, "/givecms.php?version=0.9.93.rar"},
    {"sBitBtn33", Endpoint::Download, "/givecms.php?version=0.9.91.rar"},
    {"sBitBtn34", Endpoint::Download, "/givecms.php?version=0.9.9.rar"},
}};
// A table with fewer entries than its size would leave the last ones empty.
static_assert(catalogue.back().control != nullptr);

} // namespace

const LinkTable::Entries &LinkTable::entries()
{
    return catalogue;
}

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
    return "";
}

std::string LinkTable::addressOf(const Entry &entry)
{
    return std::string(endpointAddress(entry.endpoint)) + entry.path;
}

std::string LinkTable::addressOf(const std::string &control)
{
    for (const Entry &entry : catalogue) {
        if (control == entry.control)
            return addressOf(entry);
    }
    return {};
}

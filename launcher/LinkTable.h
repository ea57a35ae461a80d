/*
 * Maps control names to web addresses in a table fixed at compile time. Each entry pairs a control
 * with an endpoint and a path, and addressOf() puts the endpoint's constant in front of the path.
 * Callers either ask by control name or walk the entries and resolve each one directly.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

// The servers behind every address the launcher opens.
constexpr char SiteAddress[] = "http://tovix-cms.ru";
// No endpoint ends in a slash, because every non-empty path in the table starts with one.
constexpr char DownloadAddress[] = "http://download.tovix-cms.ru";
// Already includes the page, so its entry, sBitBtn36, has an empty path.
constexpr char SocialPageAddress[] = "http://vk.com/tovixcms";

// The fixed table of addresses, one entry per control of the main window that
// opens one. An address is the endpoint followed directly by the path. Plain
// C++, so that the packaging tools and the Windows hand-off test can use it.
class LinkTable
{
public:
    // A new value also needs a case in endpointAddress(); without one its addresses would consist
    // of the path alone.
    enum class Endpoint { Site, Download, SocialPage };

    // Holds plain pointers and owns nothing; the table points them at string literals, which live
    // as long as the program.
    struct Entry
    {
        // The control's object name, compared exactly, case included. Keep it unique: for a
        // duplicate, the lookup by name takes the first entry, while LinkControls would leave the
        // last one's tool tip and connect the menu twice.
        const char *control;
        Endpoint endpoint;
        // Appended unchanged, query string included. Empty stands for the endpoint itself; null is
        // not allowed, since it is added to a std::string.
        const char *path;
    };

    // Type and size are deduced from the initialisers, so each one spells out Entry and no count
    // needs updating. Two controls may share an address, as sBitBtn11 and Image1 do.
    static constexpr std::array entries{
        Entry{"sBitBtn11", Endpoint::Site, ""},
        Entry{"Image1", Endpoint::Site, ""},
        Entry{"sBitBtn42", Endpoint::Site, "/forum/last_posts/"},
        Entry{"sBitBtn1", Endpoint::Site, "/forum/"},
        Entry{"sBitBtn2", Endpoint::Site, "/foto/"},
        Entry{"sBitBtn3", Endpoint::Site, "/loads/"},
        Entry{"sBitBtn4", Endpoint::Site, "/news/"},
        Entry{"sBitBtn5", Endpoint::Site, "/search/"},
        Entry{"sBitBtn6", Endpoint::Site, "/stat/"},
        Entry{"sBitBtn7", Endpoint::Site, "/users/"},
        Entry{"sBitBtn8", Endpoint::Site, "/loads/category/5"},
        Entry{"sBitBtn9", Endpoint::Site, "/loads/section/7"},
        Entry{"sBitBtn10", Endpoint::Site, "/chat/"},
        Entry{"sBitBtn15", Endpoint::Site, "/users/login_form/"},
        Entry{"sBitBtn18", Endpoint::Site, "/users/logout/"},
        Entry{"sBitBtn35", Endpoint::Site, "/users/add_form/"},
        Entry{"sBitBtn12", Endpoint::Site, "/users/edit_form/"},
        Entry{"sBitBtn14", Endpoint::Site, "/users/in_msg_box/"},
        Entry{"sBitBtn41", Endpoint::Site, "/2/"},
        Entry{"sBitBtn38", Endpoint::Site, "/news/rss/"},
        Entry{"sBitBtn39", Endpoint::Site, "/stat/rss/"},
        Entry{"sBitBtn40", Endpoint::Site, "/loads/rss/"},
        Entry{"sBitBtn13", Endpoint::Site, "/documa/"},
        Entry{"Label3", Endpoint::Site, "/users/info/1/"},
        Entry{"Label4", Endpoint::Site, "/users/info/274/"},
        Entry{"sBitBtn36", Endpoint::SocialPage, ""},
        Entry{"sBitBtn30", Endpoint::Download, "/downloads.php"},
        Entry{"sBitBtn23", Endpoint::Download, "/givecms.php?version=1.1.8.rar"},
        Entry{"sBitBtn24", Endpoint::Download, "/givecms.php?version=1.1.8beta.rar"},
        Entry{"sBitBtn25", Endpoint::Download, "/givecms.php?version=1.1.6.rar"},
        Entry{"sBitBtn26", Endpoint::Download, "/givecms.php?version=1.1.4.rar"},
        Entry{"sBitBtn29", Endpoint::Download, "/givecms.php?version=1.1.3.rar"},
        Entry{"sBitBtn28", Endpoint::Download, "/givecms.php?version=1.1.2.rar"},
        Entry{"sBitBtn27", Endpoint::Download, "/givecms.php?version=1.1Beta.rar"},
        Entry{"sBitBtn31", Endpoint::Download, "/givecms.php?version=1.0Beta.rar"},
        Entry{"sBitBtn32", Endpoint::Download, "/givecms.php?version=0.9.93.rar"},
        Entry{"sBitBtn33", Endpoint::Download, "/givecms.php?version=0.9.91.rar"},
        Entry{"sBitBtn34", Endpoint::Download, "/givecms.php?version=0.9.9.rar"},
    };

    // The address bound to `control`; empty for a control with no entry.
    static std::string addressOf(std::string_view control);
    // Needs no search, for callers that already hold an entry: that of sBitBtn1 gives SiteAddress
    // followed by "/forum/".
    static std::string addressOf(const Entry &entry);

private:
    // Does not return null, so addressOf() can build a std::string from the result directly.
    static const char *endpointAddress(Endpoint endpoint);
};

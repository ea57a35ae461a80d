#pragma once

#include <array>
#include <string>

// The servers behind every address the launcher opens.
constexpr char SiteAddress[] = "http://tovix-cms.ru";
constexpr char DownloadAddress[] = "http://download.tovix-cms.ru";
constexpr char SocialPageAddress[] = "http://vk.com/tovixcms";

// The fixed table of addresses, one entry per control of the main window that
// opens one. An address is the endpoint followed directly by the path. Plain
// C++, so that the packaging tools and the Windows hand-off test can use it.
class LinkTable
{
public:
    enum class Endpoint { Site, Download, SocialPage };

    struct Entry
    {
        const char *control;
        Endpoint endpoint;
        const char *path;
    };

    using Entries = std::array<Entry, 38>;

    static const Entries &entries();

    static const char *endpointAddress(Endpoint endpoint);

    // The address bound to `control`; empty for a control with no entry.
    static std::string addressOf(const std::string &control);
    static std::string addressOf(const Entry &entry);
};

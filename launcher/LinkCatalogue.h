#pragma once

#include <QString>
#include <QStringView>

#include <array>

// The servers behind every address the launcher opens.
constexpr char SiteAddress[] = "http://tovix-cms.ru";
constexpr char DownloadAddress[] = "http://download.tovix-cms.ru";
constexpr char SocialPageAddress[] = "http://vk.com/tovixcms";

// The fixed table of addresses, one entry per control of the main window that
// opens one. An address is the endpoint followed directly by the path.
class LinkCatalogue
{
public:
    enum class Endpoint { Site, Download, SocialPage };

    struct Entry
    {
        const char *control;
        Endpoint endpoint;
        const char *path;
    };

    static const std::array<Entry, 38> &entries();

    static QString endpointAddress(Endpoint endpoint);

    // The address bound to `control`; empty for a control with no entry.
    static QString addressOf(QStringView control);
};

#pragma once

#include <QString>

// The HTML that site owners paste into their pages to show the product's
// link button: one line, built from the product's site address.
class SiteButtonSnippet
{
public:
    static QString build(const QString &siteAddress);
};

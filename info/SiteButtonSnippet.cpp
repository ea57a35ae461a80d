/*
 * Puts the site address into a fixed anchor, as the link target and as the base of the button
 * image's path.
 */
#include "info/SiteButtonSnippet.h"

QString SiteButtonSnippet::build(const QString &siteAddress)
{
    const QString title = QStringLiteral("Бесплатная CMS Tovix");
    // Both values go in with one arg() call, so a "%2" inside the address is not replaced.
    return QStringLiteral("<!-- TOVIX CMS -->") +
           QStringLiteral("<a href=\"%1\" title=\"%2\">").arg(siteAddress, title) +
           QStringLiteral("<img src=\"%1/sys/img/button.gif\" title=\"%2\" alt=\"%2\" />")
               .arg(siteAddress, title) +
           QStringLiteral("</a>") + QStringLiteral("<!-- END TOVIX CMS -->");
}

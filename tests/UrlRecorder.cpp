/*
 * Registers one slot for both schemes and gives both back on destruction.
 */
#include "UrlRecorder.h"

#include <QDesktopServices>

UrlRecorder::UrlRecorder()
{
    // The slot is found by its name at run time, so a rename must change these strings too.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "handleUrl");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "handleUrl");
}

UrlRecorder::~UrlRecorder()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void UrlRecorder::handleUrl(const QUrl &url)
{
    received << url.toEncoded();
}

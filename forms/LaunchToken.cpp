/*
 * Filters both values once, at construction, and stores a rejected one as an empty string; without
 * a startup id endStartOnX11() does nothing.
 */
#include "forms/LaunchToken.h"

#include "forms/WindowSystem.h"

#include <QWidget>

#include <algorithm>

LaunchToken::LaunchToken(const QString &activationToken, const QString &startupId)
    : activationToken_(isUsable(activationToken) ? activationToken : QString()),
      startupId_(isUsable(startupId) ? startupId : QString())
{
}

bool LaunchToken::isUsable(const QString &value)
{
    // An empty value passes, since all_of holds for no characters; 256 characters pass, 257 do
    // not.
    return value.size() <= longest && std::all_of(value.begin(), value.end(), [](QChar c) {
               return c.unicode() >= 0x20 && c.unicode() <= 0x7e;
           });
}

void LaunchToken::endStartOnX11(QWidget *window) const
{
    if (!startupId_.isEmpty() && WindowSystem::isX11() && window->windowHandle())
        WindowSystem::endX11Start(window, startupId_);
}

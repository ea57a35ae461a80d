#pragma once

#include <QString>

// Hands `address` to the desktop's default handler, the web browser for the
// launcher's addresses, and returns at once. The outcome is not examined:
// whatever the desktop shows when it cannot open the address is all the user
// sees. On Wayland the browser is handed an activation token for the click,
// so that the compositor lets it come to the front.
void OpenLink(const QString &address);

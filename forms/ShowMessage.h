#pragma once

#include <QString>

// Shows `text` in a modal message box captioned with the application title
// and returns when the user has closed it.
void ShowMessage(const QString &text);

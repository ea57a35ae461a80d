#include "launcher/OpenLink.h"

#ifdef Q_OS_WIN
#include "forms/TApplication.h"
#include "forms/TForm.h"
#include "launcher/ShellOpen.h"
#else
#include <QDesktopServices>
#include <QUrl>
#endif

void OpenLink(const QString &address)
{
#ifdef Q_OS_WIN
    const TForm *owner = TApplication::MainForm();
    void *ownerHandle = owner ? reinterpret_cast<void *>(owner->winId()) : nullptr;
    ShellOpen(ownerHandle, reinterpret_cast<const wchar_t *>(address.utf16()));
#else
    // Every catalogue address is plain ASCII already in its final form, so
    // strict parsing hands it on byte for byte.
    QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
#endif
}

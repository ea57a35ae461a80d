#include "launcher/OpenLink.h"

#ifdef Q_OS_WIN
#include "forms/TApplication.h"
#include "forms/TForm.h"

#include <qt_windows.h>
#include <shellapi.h>
#else
#include <QDesktopServices>
#include <QUrl>
#endif

void OpenLink(const QString &address)
{
#ifdef Q_OS_WIN
    const TForm *owner = TApplication::MainForm();
    const HWND ownerHandle = owner ? reinterpret_cast<HWND>(owner->winId()) : nullptr;
    ShellExecuteW(ownerHandle, L"open", reinterpret_cast<LPCWSTR>(address.utf16()), nullptr,
                  nullptr, SW_SHOW);
#else
    // Every catalogue address is plain ASCII already in its final form, so
    // strict parsing hands it on byte for byte.
    QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
#endif
}

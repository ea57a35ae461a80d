#include "launcher/OpenLink.h"

#ifdef Q_OS_WIN
#include "forms/TApplication.h"
#include "forms/TForm.h"
#include "launcher/ShellOpen.h"
#else
#include "forms/WaylandActivation.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>
#endif

#ifndef Q_OS_WIN
namespace {

// Sets an environment variable of the program for the life of the object and
// then puts back what was there before.
class ScopedVariable
{
public:
    ScopedVariable(const char *name, const QString &value)
        : name_(name), hadValue_(qEnvironmentVariableIsSet(name)), oldValue_(qgetenv(name))
    {
        qputenv(name_, value.toUtf8());
    }
    ~ScopedVariable()
    {
        if (hadValue_)
            qputenv(name_, oldValue_);
        else
            qunsetenv(name_);
    }
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
    const char *name_;
    bool hadValue_;
    QByteArray oldValue_;
};

} // namespace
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
    const QUrl url(address, QUrl::StrictMode);
    const QString token = WaylandActivation::tokenForLastInput(QGuiApplication::focusWindow());
    if (token.isEmpty()) {
        QDesktopServices::openUrl(url);
        return;
    }
    // Qt starts the opener (xdg-open) with the program's own environment, so
    // the token is put there for the length of this one call: the opener
    // gets the command, address and environment it always gets, plus the
    // token, and a handler the program registered for the scheme still
    // receives the address in its place.
    const ScopedVariable activation("XDG_ACTIVATION_TOKEN", token);
    QDesktopServices::openUrl(url);
#endif
}

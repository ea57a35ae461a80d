/*
 * Between construction and release, a message handler stores what Qt logs in a list shared by the
 * whole process, which a mutex guards. Release takes that list away, puts the former handler back
 * and replays the messages in order. A fatal message doesn't wait: one about the platform plugin
 * ends the process with a line built from the environment, and others go straight to the former
 * handler.
 */
#include "app/DisplayGuard.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

// Owns copies of the strings, since the pointers in a QMessageLogContext are only good during the
// handler call.
struct HeldMessage
{
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

QBasicMutex heldLock;
// Non-null only while messages are being held; read and cleared under heldLock.
QList<HeldMessage> *held = nullptr;
QtMessageHandler previousHandler = nullptr;

void passOn(const HeldMessage &message)
{
    // The context stores bare pointers into `message`, which must outlive the handler call below.
    const QMessageLogContext context(message.file.constData(), message.line,
                                     message.function.constData(), message.category.constData());
    if (previousHandler)
        previousHandler(message.type, context, message.text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message.text));
}

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const HeldMessage message{type,
                              QByteArray(context.file),
                              context.line,
                              QByteArray(context.function),
                              QByteArray(context.category),
                              text};
    // Messages held so far are dropped here, so the user sees this one line alone.
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        const QString line = QStringLiteral("cms-tovix: не удалось подключиться к дисплею: ") +
                             DisplayGuard::displaysTried() + QLatin1Char('\n');
        std::fputs(line.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        // Nothing is open yet that needs closing, and the half-made
        // application must not be torn down.
        std::_Exit(1);
    }
    // Qt aborts once the handler returns from a fatal message, so a held one would never be shown.
    if (type == QtFatalMsg) {
        passOn(message);
        return;
    }
    const QMutexLocker lock(&heldLock);
    if (held)
        held->append(message);
    else
        passOn(message);
}

QString quoted(const QByteArray &value)
{
    return QLatin1Char('"') + QString::fromLocal8Bit(value) + QLatin1Char('"');
}

} // namespace

DisplayGuard::DisplayGuard()
{
    // The list must exist before the handler is installed, or an early message would bypass it.
    held = new QList<HeldMessage>;
    previousHandler = qInstallMessageHandler(holdMessage);
}

DisplayGuard::~DisplayGuard()
{
    release();
}

void DisplayGuard::release()
{
    QList<HeldMessage> *messages = nullptr;
    {
        const QMutexLocker lock(&heldLock);
        // A second call ends here, as when the destructor follows an explicit release.
        if (!held)
            return;
        messages = held;
        held = nullptr;
    }
    // Restored before the replay, so new messages no longer come through holdMessage.
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage &message : std::as_const(*messages)) {
        // Started without XDG_RUNTIME_DIR (ssh -X, a bare window manager), Qt
        // says so while it looks for a Wayland socket there; the launcher
        // keeps nothing in that folder, so the line tells the user nothing.
        if (message.type == QtWarningMsg &&
            message.text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
            continue;
        passOn(message);
    }
    delete messages;
}

QString DisplayGuard::displaysTried()
{
    // As the toolkit picks: the platforms asked for, else the session's
    // own before the default.
    QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    if (platforms.isEmpty()) {
        // With nothing requested, a Wayland session gives "wayland;xcb", and with DISPLAY=:0 and
        // no WAYLAND_DISPLAY the result is `Wayland "wayland-0", X11 ":0"`.
        platforms = "xcb";
        if (qgetenv("XDG_SESSION_TYPE") == "wayland")
            platforms.prepend("wayland;");
    }
    QStringList tried;
    for (const QByteArray &entry : platforms.split(';')) {
        // Options follow the name after a colon.
        const QByteArray platform = entry.split(':').constFirst().trimmed();
        if (platform.startsWith("wayland")) {
            const QByteArray display = qgetenv("WAYLAND_DISPLAY");
            tried << QStringLiteral("Wayland ") + quoted(display.isEmpty() ? "wayland-0" : display);
        } else if (platform == "xcb") {
            const QByteArray display = qgetenv("DISPLAY");
            tried << (display.isEmpty() ? QStringLiteral("X11 (DISPLAY не задан)")
                                        : QStringLiteral("X11 ") + quoted(display));
        } else if (!platform.isEmpty()) {
            tried << QString::fromLocal8Bit(platform);
        }
    }
    // Entries such as "wayland;wayland-egl" name the same display twice.
    tried.removeDuplicates();
    return tried.join(QLatin1String(", "));
}

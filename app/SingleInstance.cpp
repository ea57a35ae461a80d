#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QRegularExpression>

#include <unistd.h>

namespace {

constexpr char applicationId[] = "ru.tovix_cms.Launcher";
constexpr char objectPath[] = "/ru/tovix_cms/Launcher";
constexpr char applicationInterface[] = "org.freedesktop.Application";
// A running launcher answers as soon as its event loop runs. One that does
// not answer within this time is stuck, and this start opens its own windows.
constexpr int answerTimeoutMs = 5000;
// The bus allows names of up to 255 characters.
constexpr int longestBusName = 255;

// Letters and digits as they are; every other byte as `_` and two hex digits.
QString escaped(const QString &text)
{
    QString out;
    for (const char byte : text.toUtf8()) {
        const auto c = static_cast<unsigned char>(byte);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            out += QLatin1Char(char(c));
        else
            out += QStringLiteral("_%1").arg(uint(c), 2, 16, QLatin1Char('0'));
    }
    return out;
}

// The host and the number of an X display, or nothing when it is not of the
// form [host]:number[.screen]; the local server's host is empty.
bool parseX11Display(const QString &display, QString *host, QString *number)
{
    static const QRegularExpression form(QStringLiteral("^(.*):([0-9]+)(\\.[0-9]+)?$"));
    const QRegularExpressionMatch match = form.match(display);
    if (!match.hasMatch())
        return false;
    *host = match.captured(1);
    if (*host == QLatin1String("unix"))
        host->clear();
    // Leading zeros name the same display.
    *number = QString::number(match.captured(2).toULongLong());
    return true;
}

// `kind`_ and the escaped text, or `kind`h_ and a hash of a text too long
// for a bus name.
QString element(const QString &kind, const QString &text)
{
    QString plain = kind + QLatin1Char('_') + escaped(text);
    if (int(sizeof applicationId) + plain.size() <= longestBusName)
        return plain;
    const QByteArray hash = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
    return kind + QStringLiteral("h_") + QString::fromLatin1(hash.toHex().left(32));
}

// Read as the program is loaded: Qt's X11 platform takes DESKTOP_STARTUP_ID
// out of the environment when the application object is made.
const QString startupIdOfThisStart = qEnvironmentVariable("DESKTOP_STARTUP_ID");
const QString activationTokenOfThisStart = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");

QDBusMessage busCall(const QString &method, const QVariantList &arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), method);
    call.setArguments(arguments);
    return call;
}

} // namespace

SingleInstance::SingleInstance(QObject *parent)
    : QObject(parent), bus_(QDBusConnection::sessionBus()), name_(busNameForThisSession())
{
}

SingleInstance::~SingleInstance()
{
    if (bus_.isConnected())
        bus_.unregisterObject(QLatin1String(objectPath));
}

QString SingleInstance::displayElement(const QString &waylandDisplay, const QString &x11Display)
{
    if (!waylandDisplay.isEmpty())
        return element(QStringLiteral("wayland"), waylandDisplay);
    if (x11Display.isEmpty())
        return QStringLiteral("nodisplay");
    QString host;
    QString number;
    if (!parseX11Display(x11Display, &host, &number))
        return element(QStringLiteral("x11"), x11Display);
    if (host.isEmpty())
        return QStringLiteral("x11_") + number;
    return element(QStringLiteral("x11"), host + QLatin1Char(':') + number);
}

QString SingleInstance::busNameForThisSession()
{
    return QLatin1String(applicationId) + QLatin1Char('.') +
           displayElement(qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("DISPLAY"));
}

SingleInstance::Role SingleInstance::claim()
{
    // No bus (a bare virtual screen, a minimal container): the only one.
    if (!bus_.isConnected())
        return Role::Alone;
    // Answering before owning the name, so that no call finds it unserved.
    if (!bus_.registerObject(QLatin1String(objectPath), this,
                             QDBusConnection::ExportScriptableSlots))
        return Role::Alone;

    // Queued behind an owner that is stuck or not ours, this launcher takes
    // the name over when that owner goes away.
    constexpr uint allowQueueing = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QDBusMessage reply =
            bus_.call(busCall(QStringLiteral("RequestName"), {name_, allowQueueing}), QDBus::Block);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return Role::Alone;
        constexpr uint primaryOwner = 1;
        constexpr uint alreadyOwner = 4;
        const uint result = reply.arguments().constFirst().toUInt();
        if (result == primaryOwner || result == alreadyOwner)
            return Role::First;

        const QDBusReply<QString> owner = bus_.interface()->serviceOwner(name_);
        if (!owner.isValid())
            continue; // it has just gone; ask again
        if (const std::optional<Role> role = handOverTo(owner.value()))
            return *role;
    }
    return Role::Alone;
}

std::optional<SingleInstance::Role> SingleInstance::handOverTo(const QString &owner)
{
    const QDBusReply<uint> uid = bus_.interface()->serviceUid(owner);
    if (!uid.isValid())
        return std::nullopt;
    if (uid.value() != uint(getuid()))
        return Role::Alone;

    QVariantMap platformData;
    if (!activationTokenOfThisStart.isEmpty())
        platformData.insert(QStringLiteral("activation-token"), activationTokenOfThisStart);
    if (!startupIdOfThisStart.isEmpty())
        platformData.insert(QStringLiteral("desktop-startup-id"), startupIdOfThisStart);

    // To the owner's unique name: should the name pass to this launcher
    // meanwhile, the call must not come back to itself.
    QDBusMessage activate = QDBusMessage::createMethodCall(owner, QLatin1String(objectPath),
                                                           QLatin1String(applicationInterface),
                                                           QStringLiteral("Activate"));
    activate.setArguments({platformData});
    activate.setAutoStartService(false);
    const QDBusMessage reply = bus_.call(activate, QDBus::Block, answerTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return Role::HandedOver;
    const QString error = reply.errorName();
    if (error == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        error == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return std::nullopt;
    return Role::Alone;
}

bool SingleInstance::callerIsThisUser()
{
    const QDBusReply<uint> uid = connection().interface()->serviceUid(message().service());
    if (uid.isValid() && uid.value() == uint(getuid()))
        return true;
    sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Not this launcher's user"));
    return false;
}

void SingleInstance::Activate(const QVariantMap &platformData)
{
    if (!callerIsThisUser())
        return;
    emit activated(platformData.value(QStringLiteral("activation-token")).toString(),
                   platformData.value(QStringLiteral("desktop-startup-id")).toString());
}

void SingleInstance::Open(const QStringList &uris, const QVariantMap &platformData)
{
    Q_UNUSED(uris)
    Q_UNUSED(platformData)
    if (callerIsThisUser())
        sendErrorReply(QDBusError::NotSupported, QStringLiteral("The launcher opens no files"));
}

void SingleInstance::ActivateAction(const QString &actionName, const QVariantList &parameter,
                                    const QVariantMap &platformData)
{
    Q_UNUSED(actionName)
    Q_UNUSED(parameter)
    Q_UNUSED(platformData)
    if (callerIsThisUser())
        sendErrorReply(QDBusError::NotSupported, QStringLiteral("The launcher has no actions"));
}

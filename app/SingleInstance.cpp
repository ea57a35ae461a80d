#include "app/SingleInstance.h"

#include "app/SessionBusName.h"
#include "forms/LaunchToken.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QTimer>
#include <QVariantMap>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr char applicationId[] = TOVIX_APP_ID;
constexpr char applicationInterface[] = "org.freedesktop.Application";
// Connecting to the bus and claiming the name, in all. A bus that takes
// longer is stuck (a stopped daemon, a stale socket that nobody serves),
// and the launcher goes on alone.
constexpr int busDeadlineMs = 3000;
// A running launcher answers as soon as its event loop runs. One that does
// not answer within this time is stuck, and this start opens its own windows.
constexpr int answerTimeoutMs = 5000;
// Later starts come to the front at most once in this time; the calls in
// between are answered together.
constexpr int quietAfterActivationMs = 100;
// What is kept of callers: calls waiting for their sender's user, and the
// senders whose user is known.
constexpr int mostWaitingCalls = 64;
constexpr int mostKnownCallers = 1024;

QString objectPath()
{
    return QLatin1Char('/') + QString::fromLatin1(applicationId).replace(QLatin1Char('.'), u'/');
}

// Read as the program is loaded, before anything can change them.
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

int remainingMs(const QDeadlineTimer &deadline)
{
    return int(qMax<qint64>(1, deadline.remainingTime()));
}

bool timedOut(const QDBusMessage &reply)
{
    return reply.type() == QDBusMessage::ErrorMessage &&
           (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
            reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.Timeout"));
}

// The session bus as seen before any D-Bus library touches it. libdbus
// waits for the bus without limit, and without an address on X11 it starts
// a bus daemon of its own that outlives the program.
enum class Bus {
    None,    // no address, or nothing listens there
    Silent,  // it takes the connection but does not answer
    Answers, // it answered, or it is of a kind not tried here
};

struct SocketAddress
{
    QByteArray path;
    bool abstract = false;
};

// The address as libdbus finds it: the environment, else the user's bus in
// the runtime folder. Unix sockets are listed in `sockets`; `other` tells
// whether the address names other kinds too.
void sessionBusAddress(QList<SocketAddress> *sockets, bool *other)
{
    QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty()) {
        const QByteArray path = qgetenv("XDG_RUNTIME_DIR") + "/bus";
        struct stat info = {};
        if (path.startsWith('/') && stat(path.constData(), &info) == 0 && S_ISSOCK(info.st_mode) &&
            info.st_uid == getuid())
            sockets->append({path, false});
        return;
    }
    for (const QByteArray &entry : address.split(';')) {
        const qsizetype colon = entry.indexOf(':');
        if (colon < 0)
            continue;
        if (entry.left(colon) != "unix") {
            *other = true;
            continue;
        }
        for (const QByteArray &pair : entry.mid(colon + 1).split(',')) {
            const qsizetype equals = pair.indexOf('=');
            const QByteArray key = pair.left(equals);
            const QByteArray value = QByteArray::fromPercentEncoding(pair.mid(equals + 1));
            if (equals > 0 && (key == "path" || key == "abstract"))
                sockets->append({value, key == "abstract"});
        }
    }
}

// Connects to `socket` and asks for the ways to authenticate, which a bus
// answers before anything else.
Bus probe(const SocketAddress &socket, const QDeadlineTimer &deadline)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const qsizetype offset = socket.abstract ? 1 : 0;
    if (socket.path.isEmpty() || offset + socket.path.size() >= qsizetype(sizeof address.sun_path))
        return Bus::None;
    std::memcpy(address.sun_path + offset, socket.path.constData(), size_t(socket.path.size()));
    const auto length =
        socklen_t(offsetof(sockaddr_un, sun_path) + offset + socket.path.size() + (1 - offset));

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Bus::Answers; // not ours to judge: libdbus will see
    const auto closer = qScopeGuard([fd] { ::close(fd); });
    // A full backlog refuses at once; a bus busy with many starts empties it.
    while (::connect(fd, reinterpret_cast<const sockaddr *>(&address), length) != 0) {
        if (errno != EAGAIN && errno != EINTR)
            return Bus::None;
        if (deadline.hasExpired())
            return Bus::Silent;
        ::usleep(10000);
    }
    static const char askForMechanisms[] = "\0AUTH\r\n";
    if (::send(fd, askForMechanisms, sizeof askForMechanisms - 1, MSG_NOSIGNAL) < 0)
        return Bus::None;
    for (;;) {
        pollfd answer = {fd, POLLIN, 0};
        const int ready = ::poll(&answer, 1, remainingMs(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return Bus::Silent;
        char line[64];
        const ssize_t got = ::recv(fd, line, sizeof line, 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        return got > 0 ? Bus::Answers : Bus::None;
    }
}

Bus probeSessionBus(const QDeadlineTimer &deadline)
{
    QList<SocketAddress> sockets;
    bool other = false;
    sessionBusAddress(&sockets, &other);
    for (const SocketAddress &socket : std::as_const(sockets)) {
        const Bus bus = probe(socket, deadline);
        if (bus != Bus::None)
            return bus;
    }
    return other ? Bus::Answers : Bus::None;
}

// From here on neither this program's D-Bus connections nor the programs it
// starts look for a bus or start one: the address names no transport.
void leaveSessionBusAlone()
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

void sayStartingAlone()
{
    std::fputs("cms-tovix: сеансовая шина D-Bus не ответила за 3 с, программа работает без неё\n",
               stderr);
    std::fflush(stderr);
}

} // namespace

// org.freedesktop.Application on the bus, for this user only. Nothing here
// waits for the bus: the user of a caller is asked once per connection,
// without blocking, and its calls wait for the answer.
class ApplicationService : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    ApplicationService()
    {
        quiet_.setSingleShot(true);
        connect(&quiet_, &QTimer::timeout, this, &ApplicationService::deliver);
    }
    void setBus(const QDBusConnection &bus) { bus_ = bus; }
    void listen(const SingleInstance::Activated &activated) { activated_ = activated; }

public slots:
    Q_SCRIPTABLE void Activate(const QVariantMap &platformData)
    {
        handle(Request::Activate,
               LaunchToken(platformData.value(QStringLiteral("activation-token")).toString(),
                           platformData.value(QStringLiteral("desktop-startup-id")).toString()));
    }
    Q_SCRIPTABLE void Open(const QStringList &, const QVariantMap &)
    {
        handle(Request::Open, LaunchToken(QString(), QString()));
    }
    Q_SCRIPTABLE void ActivateAction(const QString &, const QVariantList &, const QVariantMap &)
    {
        handle(Request::ActivateAction, LaunchToken(QString(), QString()));
    }

private:
    enum class Request { Activate, Open, ActivateAction };
    struct Call
    {
        Request request;
        LaunchToken token;
        QDBusMessage message; // kept only when it wants a reply
    };

    void handle(Request request, const LaunchToken &token)
    {
        setDelayedReply(true);
        Call call{request, token, message().isReplyRequired() ? message() : QDBusMessage()};
        const QString sender = message().service();
        const auto known = trusted_.constFind(sender);
        if (known != trusted_.cend()) {
            answer(call, *known);
            return;
        }
        if (waitingCalls_ >= mostWaitingCalls) {
            reply(call, call.message.createErrorReply(QDBusError::LimitsExceeded,
                                                      QStringLiteral("Too many calls at once")));
            return;
        }
        QList<Call> &waiting = waiting_[sender];
        waiting.append(call);
        ++waitingCalls_;
        if (waiting.size() == 1)
            askForUser(sender);
    }

    void askForUser(const QString &sender)
    {
        const QDBusMessage ask = busCall(QStringLiteral("GetConnectionUnixUser"), {sender});
        auto *watcher = new QDBusPendingCallWatcher(bus_.asyncCall(ask, answerTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, sender](QDBusPendingCallWatcher *finished) {
                    const QDBusPendingReply<uint> uid = *finished;
                    finished->deleteLater();
                    userKnown(sender, uid.isValid() && uid.value() == uint(getuid()));
                });
    }

    void userKnown(const QString &sender, bool trusted)
    {
        // Unique names are never given out twice, so an entry never passes
        // to another connection; forgetting them all only costs asking again.
        if (trusted_.size() >= mostKnownCallers)
            trusted_.clear();
        trusted_.insert(sender, trusted);
        const QList<Call> waiting = waiting_.take(sender);
        waitingCalls_ -= int(waiting.size());
        for (const Call &call : waiting)
            answer(call, trusted);
    }

    void answer(const Call &call, bool trusted)
    {
        if (!trusted) {
            reply(call, call.message.createErrorReply(QDBusError::AccessDenied,
                                                      QStringLiteral("Not this launcher's user")));
            return;
        }
        switch (call.request) {
        case Request::Activate:
            reply(call, call.message.createReply());
            comeToFront(call.token);
            break;
        case Request::Open:
            reply(call,
                  call.message.createErrorReply(QDBusError::NotSupported,
                                                QStringLiteral("The launcher opens no files")));
            break;
        case Request::ActivateAction:
            reply(call,
                  call.message.createErrorReply(QDBusError::NotSupported,
                                                QStringLiteral("The launcher has no actions")));
            break;
        }
    }

    void reply(const Call &call, const QDBusMessage &reply)
    {
        if (call.message.type() == QDBusMessage::MethodCallMessage)
            bus_.send(reply);
    }

    void comeToFront(const LaunchToken &token)
    {
        latest_ = token;
        pending_ = true;
        if (!quiet_.isActive())
            quiet_.start(0);
    }

    void deliver()
    {
        if (!pending_)
            return;
        pending_ = false;
        if (activated_)
            activated_(latest_);
        quiet_.start(quietAfterActivationMs);
    }

    QDBusConnection bus_{QString()};
    SingleInstance::Activated activated_;
    QHash<QString, bool> trusted_;
    QHash<QString, QList<Call>> waiting_;
    int waitingCalls_ = 0;
    QTimer quiet_;
    bool pending_ = false;
    LaunchToken latest_{QString(), QString()};
};

class SingleInstance::Private
{
public:
    SingleInstance::Role claim();
    // Nothing when the owner went away meanwhile, and the name is free again.
    std::optional<SingleInstance::Role> handOverTo(const QString &owner,
                                                   const QDeadlineTimer &deadline);

    QDBusConnection bus{QString()};
    ApplicationService service;
    QString name = SessionBusName::forThisSession();
};

SingleInstance::SingleInstance() : d_(std::make_unique<Private>()) {}

SingleInstance::~SingleInstance()
{
    if (d_->bus.isConnected())
        d_->bus.unregisterObject(objectPath());
}

SingleInstance::Role SingleInstance::claim()
{
    return d_->claim();
}

void SingleInstance::listen(const Activated &activated)
{
    d_->service.listen(activated);
}

SingleInstance::Role SingleInstance::Private::claim()
{
    const QDeadlineTimer deadline(busDeadlineMs);
    const Bus probed = probeSessionBus(deadline);
    if (probed != Bus::Answers) {
        // No bus (a bare virtual screen, ssh -X, a minimal container): the
        // only one.
        leaveSessionBusAlone();
        if (probed == Bus::Silent)
            sayStartingAlone();
        return Role::Alone;
    }
    bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return Role::Alone;
    service.setBus(bus);
    // Answering before owning the name, so that no call finds it unserved.
    if (!bus.registerObject(objectPath(), &service, QDBusConnection::ExportScriptableSlots))
        return Role::Alone;

    // Queued behind an owner that is stuck or not ours, this launcher takes
    // the name over when that owner goes away.
    constexpr uint allowQueueing = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QDBusMessage reply =
            bus.call(busCall(QStringLiteral("RequestName"), {name, allowQueueing}), QDBus::Block,
                     remainingMs(deadline));
        if (timedOut(reply))
            sayStartingAlone();
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return Role::Alone;
        constexpr uint primaryOwner = 1;
        constexpr uint alreadyOwner = 4;
        const uint result = reply.arguments().constFirst().toUInt();
        if (result == primaryOwner || result == alreadyOwner)
            return Role::First;

        const QDBusMessage owner = bus.call(busCall(QStringLiteral("GetNameOwner"), {name}),
                                            QDBus::Block, remainingMs(deadline));
        if (timedOut(owner)) {
            sayStartingAlone();
            return Role::Alone;
        }
        if (owner.type() != QDBusMessage::ReplyMessage || owner.arguments().isEmpty())
            continue; // it has just gone; ask again
        if (const std::optional<Role> role =
                handOverTo(owner.arguments().constFirst().toString(), deadline))
            return *role;
    }
    return Role::Alone;
}

std::optional<SingleInstance::Role>
SingleInstance::Private::handOverTo(const QString &owner, const QDeadlineTimer &deadline)
{
    const QDBusMessage uid = bus.call(busCall(QStringLiteral("GetConnectionUnixUser"), {owner}),
                                      QDBus::Block, remainingMs(deadline));
    if (timedOut(uid)) {
        sayStartingAlone();
        return Role::Alone;
    }
    if (uid.type() != QDBusMessage::ReplyMessage || uid.arguments().isEmpty())
        return std::nullopt;
    if (uid.arguments().constFirst().toUInt() != uint(getuid()))
        return Role::Alone;

    // Only tokens that would be used: the running launcher drops the others.
    const LaunchToken token(activationTokenOfThisStart, startupIdOfThisStart);
    QVariantMap platformData;
    if (!token.activationToken().isEmpty())
        platformData.insert(QStringLiteral("activation-token"), token.activationToken());
    if (!token.startupId().isEmpty())
        platformData.insert(QStringLiteral("desktop-startup-id"), token.startupId());

    // To the owner's unique name: should the name pass to this launcher
    // meanwhile, the call must not come back to itself.
    QDBusMessage activate = QDBusMessage::createMethodCall(
        owner, objectPath(), QLatin1String(applicationInterface), QStringLiteral("Activate"));
    activate.setArguments({platformData});
    activate.setAutoStartService(false);
    const QDBusMessage reply = bus.call(activate, QDBus::Block, answerTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return Role::HandedOver;
    const QString error = reply.errorName();
    if (error == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        error == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return std::nullopt;
    return Role::Alone;
}

#include "SingleInstance.moc"

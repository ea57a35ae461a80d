#include "app/SessionBusName.h"
#include "forms/LaunchToken.h"

#include <QtTest>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr char applicationId[] = "ru.tovix_cms.Launcher";
constexpr char otherUser[] = "tovix-other";

// The full name is the application id plus one element for the display, for example
// ru.tovix_cms.Launcher.x11_81 for DISPLAY=:81.
QString busName(const QString &element)
{
    return QLatin1String(applicationId) + QLatin1Char('.') + element;
}

// Everything a launcher's session can carry that would steer it, removed.
QProcessEnvironment cleanEnvironment()
{
    // Starts from the inherited environment, so PATH and XDG_RUNTIME_DIR survive, and a test then
    // puts back the display and bus values it wants. An inherited QT_QPA_PLATFORM survives too;
    // tests that need X11 replace it with xcb.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"WAYLAND_DISPLAY", "DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                             "XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"})
        environment.remove(QLatin1String(name));
    return environment;
}

// A program run by the test, killed with the test function at the latest.
struct Process
{
    Process(const QString &program, const QStringList &arguments,
            const QProcessEnvironment &environment)
    {
        process.setProcessEnvironment(environment);
        // start() may return while the state is still Starting, in which case neither running()
        // nor ended() is true. Callers therefore wait for the start or poll for an effect of it.
        process.start(program, arguments);
    }
    ~Process() { stop(); }
    void stop()
    {
        // A test may have stopped the process with SIGSTOP, so it is continued before it is
        // killed, and the wait reaps it. Nothing is sent to a process that has ended: its
        // processId() is 0, and a signal to pid 0 would go to the test's own process group.
        if (process.state() != QProcess::NotRunning) {
            ::kill(pid_t(process.processId()), SIGCONT);
            process.kill();
            process.waitForFinished();
        }
    }
    // Becomes 0 once the process has ended, which is also what Bus::ownerPid gives for a name
    // without an owner. Equality of the two therefore proves ownership only together with a check
    // that the process runs.
    qint64 pid() const { return process.processId(); }
    bool running() const { return process.state() == QProcess::Running; }
    bool ended() const { return process.state() == QProcess::NotRunning; }
    // Exited by itself with 0.
    bool handedOver() const
    {
        // A process that died from a signal has the exit status CrashExit, so a crash or a kill
        // does not count as a hand-over.
        return process.state() == QProcess::NotRunning &&
               process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }
    QProcess process;
};

// A session bus of its own, started with `config` or as a plain session bus.
struct Bus
{
    // Starts the daemon, reads its address from the first line it prints and connects this process
    // to it. Returns false when the daemon does not start, prints nothing for 10 seconds or
    // refuses the connection.
    bool start(const QString &config = QString())
    {
        // Keeps the daemon's warnings on stderr out of the stream from which the address is read.
        daemon.setProcessChannelMode(QProcess::SeparateChannels);
        QStringList arguments = {config.isEmpty() ? QStringLiteral("--session")
                                                  : QStringLiteral("--config-file=") + config,
                                 QStringLiteral("--nofork"), QStringLiteral("--print-address")};
        // The plain session bus would put its socket in /tmp; this one's stays
        // in the build folder and goes with the test.
        if (config.isEmpty())
            arguments << QStringLiteral("--address=unix:dir=") + socketDir.path();
        daemon.start(QStringLiteral("dbus-daemon"), arguments);
        if (!daemon.waitForStarted() || !daemon.waitForReadyRead(10000))
            return false;
        address = QString::fromUtf8(daemon.readLine().trimmed());
        // Qt keeps connections in one table per process, looked up by name. The daemon's pid in
        // the name gives two live Bus objects separate entries.
        connectionName = QStringLiteral("test-bus-%1").arg(daemon.processId());
        return connection().isConnected();
    }
    // The worst case: a bus that lets every local user in, so that another
    // user can reach the name before the launcher does.
    bool startShared()
    {
        // The listening address written below is an abstract socket, which has no file, so folder
        // permissions cannot keep the other user away from it. The test's own pid in that address
        // keeps two test runs at the same time apart.
        QFile config(socketDir.filePath(QStringLiteral("shared.conf")));
        if (!config.open(QIODevice::WriteOnly))
            return false;
        // No DOCTYPE: dbus-daemon reads the file without it.
        config.write(QStringLiteral("<busconfig>\n"
                                    "  <type>session</type>\n"
                                    "  <listen>unix:abstract=tovix-shared-%1</listen>\n"
                                    "  <auth>EXTERNAL</auth>\n"
                                    "  <policy context=\"default\">\n"
                                    "    <allow user=\"*\"/>\n"
                                    "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                                    "    <allow eavesdrop=\"true\"/>\n"
                                    "    <allow own=\"*\"/>\n"
                                    "  </policy>\n"
                                    "</busconfig>\n")
                         .arg(QCoreApplication::applicationPid())
                         .toUtf8());
        // Closed before the daemon starts, so that the whole text has left the write buffer when
        // the daemon reads the file.
        config.close();
        return start(config.fileName());
    }
    ~Bus()
    {
        // The connection is dropped while its daemon still exists. The daemon is reaped before the
        // members are destroyed, so socketDir removes its folder only after the process using it
        // is gone.
        QDBusConnection::disconnectFromBus(connectionName);
        ::kill(pid_t(daemon.processId()), SIGCONT);
        daemon.kill();
        daemon.waitForFinished();
    }
    // The X's are replaced by random letters, which gives two Bus objects different folders.
    // startShared keeps its configuration file here, and the stuck bus test its mute socket.
    QTemporaryDir socketDir{QCoreApplication::applicationDirPath() + QStringLiteral("/bus-XXXXXX")};
    QDBusConnection connection() const
    {
        // For a name already in the table Qt returns the existing connection, so calls after the
        // one in start() reuse it and open nothing new.
        return QDBusConnection::connectToBus(address, connectionName);
    }
    // The process owning `name`, 0 when none does.
    qint64 ownerPid(const QString &name) const
    {
        // The bus answers with an error for a name nobody owns. That makes the reply invalid, and
        // it is turned into 0 here.
        const QDBusReply<uint> pid = connection().interface()->servicePid(name);
        return pid.isValid() ? pid.value() : 0;
    }
    // The unique name of the bus connection of process `pid` queued for `name`.
    QString queuedConnectionOf(const QString &name, qint64 pid) const
    {
        // A launcher that does not get the name waits in the queue for it, and the bus lists the
        // queue by unique names such as :1.5. Looking up the pid behind each unique name finds the
        // launcher's connection even while another process owns the well-known name. An error
        // reply yields an empty list and so an empty string.
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListQueuedOwners"));
        call.setArguments({name});
        const QDBusReply<QStringList> owners = connection().call(call);
        for (const QString &owner : owners.value()) {
            if (connection().interface()->servicePid(owner).value() == pid)
                return owner;
        }
        return QString();
    }
    QProcess daemon;
    QString address;
    QString connectionName;
};

// A private X server, for the cases where the main window must be seen.
struct XServer
{
    bool start()
    {
        // With -displayfd the server picks a free display number itself and writes it to the given
        // descriptor, here its stdout, once it is ready for clients. Waiting for that line
        // therefore replaces both a fixed number, which could be taken, and a delay.
        server.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("1024x768x24"),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!server.waitForStarted() || !server.waitForReadyRead(10000))
            return false;
        // The bare number: 99 becomes ":99" in display() and "x11_99" in the bus name.
        number = QString::fromLatin1(server.readLine().trimmed());
        return !number.isEmpty();
    }
    ~XServer()
    {
        // Terminated and not killed, which gives the server the chance to remove its lock file and
        // socket.
        server.terminate();
        server.waitForFinished();
    }
    QString display() const { return QLatin1Char(':') + number; }
    QProcess server;
    QString number;
};

// Output of a tool, empty when it failed.
QString run(const QString &program, const QStringList &arguments, const QString &display)
{
    // waitForFinished is false both for a tool that cannot be started and for one still running
    // after 10 seconds, so these look the same to callers as a failed one. Callers that poll read
    // the empty string as "not yet" and run the tool again.
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    if (!tool.waitForFinished(10000) || tool.exitCode() != 0)
        return QString();
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// The main window of process `pid`, mapped on `display`; empty when none.
QString mainWindowOf(qint64 pid, const QString &display)
{
    // With --all a window must meet both the pid and the name condition, where meeting one would
    // otherwise do. The pattern is anchored at both ends, so a longer title that contains these
    // words does not match. If several windows match, the first one listed is taken.
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"),
                QStringLiteral("^CMS Tovix$")},
               display)
        .section(QLatin1Char('\n'), 0, 0);
}

// A visible window of process `pid` whose title starts with `title`.
bool showsWindow(qint64 pid, const QString &title, const QString &display)
{
    // The title goes in as a regular expression anchored at its start only, so it must hold no
    // characters that are special there, such as a question mark.
    return !run(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                 QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"),
                 QLatin1Char('^') + title},
                display)
                .isEmpty();
}

// Returns the whole line that xprop prints, not the bare id. A window with the property gives
// _NET_STARTUP_ID(UTF8_STRING) = "id", and one without it gives a line ending in "not found.", so
// callers compare complete lines.
QString startupIdOf(const QString &window, const QString &display)
{
    return run(QStringLiteral("xprop"),
               {QStringLiteral("-id"), window, QStringLiteral("_NET_STARTUP_ID")}, display);
}

// The resident memory of process `pid` in kB, -1 when it cannot be read.
qint64 residentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Files under /proc report a size of 0, so a loop that asks for the end of the file could stop
    // at once. readAll reads on until nothing more comes.
    for (const QByteArray &line : status.readAll().split('\n')) {
        // For "VmRSS:   51234 kB" the part after the label is simplified to "51234 kB", and its
        // first word gives 51234.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).simplified().split(' ').constFirst().toLongLong();
    }
    return -1;
}

// The processes whose environment holds `entry`.
QList<qint64> processesWith(const QByteArray &entry)
{
    // The environ file holds the environment a process was started with, as entries separated by
    // zero bytes. Splitting there and comparing whole entries keeps a longer value with the same
    // beginning from matching. Children inherit the entry, so a process the launcher left behind
    // is found too. Entries of /proc that are not numbers, and processes that may not be read, are
    // passed over.
    QList<qint64> found;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &pid : pids) {
        bool isPid = false;
        const qint64 number = pid.toLongLong(&isPid);
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (isPid && environ.open(QIODevice::ReadOnly) &&
            environ.readAll().split('\0').contains(entry))
            found << number;
    }
    return found;
}

// A socket that takes connections and never reads them, as a stale bus
// socket with a stuck owner would.
struct MuteSocket
{
    bool listen(const QString &path)
    {
        // Nothing ever calls accept: the kernel completes connections into the backlog by itself.
        // A client thus connects at once and then waits for an answer that does not come.
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = QFile::encodeName(path);
        // The path must leave room for a terminating zero, which the zeroed structure supplies.
        // With the 108 bytes of sun_path on Linux, 107 is the longest path accepted. A descriptor
        // opened before this return is closed by the destructor.
        if (fd < 0 || bytes.size() >= qsizetype(sizeof address.sun_path))
            return false;
        std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
        return ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 &&
               ::listen(fd, 64) == 0;
    }
    ~MuteSocket()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int fd = -1;
};

// Sends Activate to `destination` on the bus at `address` for `milliseconds`
// without waiting for answers, in bursts that the bus has taken before the
// next; prints "flooding" when it starts and the number sent at the end.
int flood(const QString &address, const QString &destination, int milliseconds)
{
    QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("flood"));
    if (!bus.isConnected()) {
        std::printf("no bus: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    QDBusMessage activate = QDBusMessage::createMethodCall(
        destination, QStringLiteral("/ru/tovix_cms/Launcher"),
        QStringLiteral("org.freedesktop.Application"), QStringLiteral("Activate"));
    // Activate takes one map of platform data. An empty map has to be passed, since a call without
    // arguments would have a different signature.
    activate.setArguments({QVariantMap()});
    const QDBusMessage ping = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    std::printf("flooding\n");
    // stdout is a pipe when the test runs this, and so it is buffered in blocks. Without the flush
    // the word would stay here until the end, and the test would time out waiting for it.
    std::fflush(stdout);
    QElapsedTimer elapsed;
    elapsed.start();
    qint64 sent = 0;
    // The clock is read between bursts only, so the run can overshoot by one burst, and the number
    // printed is a multiple of 200.
    while (elapsed.elapsed() < milliseconds) {
        for (int call = 0; call < 200; ++call)
            bus.send(activate);
        sent += 200;
        // The bus takes the messages of one connection in order, so the answer to this Ping shows
        // that it has taken the 200 calls before it. That keeps the backlog inside this process to
        // about one burst, and the load falls on the receiver.
        bus.call(ping, QDBus::Block, 10000);
    }
    std::printf("sent %lld\n", sent);
    std::fflush(stdout);
    return 0;
}

// A system user of its own for the tests run as root, removed again if
// this made it.
struct OtherUser
{
    bool make()
    {
        // Records whether the account was absent beforehand, so that the destructor leaves an
        // account alone that already existed.
        made = idOf().isEmpty();
        if (made &&
            QProcess::execute(QStringLiteral("useradd"),
                              {QStringLiteral("--system"), QStringLiteral("--no-create-home"),
                               QStringLiteral("--shell"), QStringLiteral("/usr/sbin/nologin"),
                               QLatin1String(otherUser)}) != 0)
            return false;
        // Asked again after useradd, because the system picks the number. It is kept as text, the
        // form in which setpriv takes it and the test compares it.
        uid = idOf();
        return !uid.isEmpty();
    }
    ~OtherUser()
    {
        if (made)
            QProcess::execute(QStringLiteral("userdel"), {QLatin1String(otherUser)});
    }
    static QString idOf()
    {
        QProcess ids;
        ids.start(QStringLiteral("id"), {QStringLiteral("-u"), QLatin1String(otherUser)});
        ids.waitForFinished();
        // The id tool fails for an unknown user, and the empty string returned then is how make()
        // learns that the account is missing.
        return ids.exitCode() == 0 ? QString::fromLatin1(ids.readAll().trimmed()) : QString();
    }
    // This test program as the other user, with `arguments`.
    std::unique_ptr<Process> start(const QStringList &arguments) const
    {
        QProcessEnvironment environment = cleanEnvironment();
        // HOME and XDG_RUNTIME_DIR would otherwise still name the folders of root's session, which
        // are not the other user's.
        environment.insert(QStringLiteral("HOME"), QStringLiteral("/"));
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        // setpriv changes the ids and then executes this program in the same process. The pid held
        // by Process is therefore the helper's own, and stop() reaches it directly.
        return std::make_unique<Process>(
            QStringLiteral("setpriv"),
            QStringList{QStringLiteral("--reuid=") + uid, QStringLiteral("--regid=") + uid,
                        QStringLiteral("--clear-groups"), QStringLiteral("--"),
                        QCoreApplication::applicationFilePath()} +
                arguments,
            environment);
    }
    bool made = false;
    QString uid;
};

// The other user's side: owns `name` on the bus at `address`, answers
// Activate as a launcher would, and on "drive <connection>" on its input
// asks that connection to come to the front and prints the reply.
class FakeLauncher : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public slots:
    // The empty body is enough: Qt sends an empty success reply when the slot returns.
    // Q_SCRIPTABLE is what makes the slot part of the object exported with ExportScriptableSlots,
    // and the class info gives it the interface name that callers use.
    Q_SCRIPTABLE void Activate(const QVariantMap &) {}
};

int runAsOtherUser(const QString &address, const QString &name)
{
    QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("other"));
    FakeLauncher launcher;
    // The object is registered before the name, so a caller that finds the name does not meet a
    // connection without the object.
    if (!bus.registerObject(QStringLiteral("/ru/tovix_cms/Launcher"), &launcher,
                            QDBusConnection::ExportScriptableSlots) ||
        !bus.registerService(name)) {
        std::printf("cannot own %s: %s\n", qPrintable(name), qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("owned\n");
    std::fflush(stdout);
    // Answering calls while waiting for orders.
    QSocketNotifier orders(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&orders, &QSocketNotifier::activated, [&bus] {
        char line[512];
        // End of input means that the test has closed its side of the pipe, and it ends the
        // helper.
        if (!std::fgets(line, sizeof line, stdin)) {
            QCoreApplication::quit();
            return;
        }
        const QStringList words = QString::fromUtf8(line).trimmed().split(QLatin1Char(' '));
        if (words.size() != 2 || words[0] != QLatin1String("drive"))
            return;
        QDBusMessage activate = QDBusMessage::createMethodCall(
            words[1], QStringLiteral("/ru/tovix_cms/Launcher"),
            QStringLiteral("org.freedesktop.Application"), QStringLiteral("Activate"));
        activate.setArguments({QVariantMap()});
        // A refusal arrives as an error message. Printing its name lets the test tell a denied
        // call from one that merely got no answer within 10 seconds.
        const QDBusMessage reply = bus.call(activate, QDBus::Block, 10000);
        std::printf("reply %s\n", reply.type() == QDBusMessage::ReplyMessage
                                      ? "ok"
                                      : qPrintable(reply.errorName()));
        std::fflush(stdout);
    });
    return QCoreApplication::exec();
}

} // namespace

// One launcher per user and display, through the session bus; the real
// program, on a private bus.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void namesFollowTheDocumentedForm_data();
    void namesFollowTheDocumentedForm();
    void secondStartOnDisplay_data();
    void secondStartOnDisplay();
    void handOverPassesTheLaunchToken();
    void startAfterKilledInstance();
    void handOverBeforeTheWindowSystem();
    void noBusStartsAlone();
    void stuckBusDoesNotHoldTheWindow_data();
    void stuckBusDoesNotHoldTheWindow();
    void unansweringOwnerDoesNotStopTheStart();
    void simultaneousStartsLeaveOne();
    void otherUserCanNeitherBlockNorDrive();
    void floodLeavesTheWindowAnswering_data();
    void floodLeavesTheWindowAnswering();
    void tokensOutsideTheRule_data();
    void tokensOutsideTheRule();
    void unusableTokensAreDropped_data();
    void unusableTokensAreDropped();

private:
    QProcessEnvironment launcherEnvironment(const QString &display,
                                            const QString &waylandDisplay = QString()) const;
    std::unique_ptr<Process> startLauncher(const QProcessEnvironment &environment) const;
    // On the X server, with the X11 platform.
    std::unique_ptr<Process> startOnScreen(const QString &busAddress) const;

    Bus bus_;
    XServer screen_;
};

void TestSingleInstance::initTestCase()
{
    // QtTest skips the test functions when initTestCase fails, so a missing tool is reported once,
    // by name, and not as a series of timeouts.
    QVERIFY2(bus_.start(), "dbus-daemon must start (scripts/setup.sh installs it)");
    QVERIFY2(screen_.start(), "Xvfb must start (scripts/setup.sh installs it)");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is needed (scripts/setup.sh installs it)");
}

QProcessEnvironment TestSingleInstance::launcherEnvironment(const QString &display,
                                                            const QString &waylandDisplay) const
{
    // An empty argument leaves its variable absent and not set to an empty value, which a program
    // could treat differently.
    QProcessEnvironment environment = cleanEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_.address);
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    if (!waylandDisplay.isEmpty())
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay);
    return environment;
}

std::unique_ptr<Process>
TestSingleInstance::startLauncher(const QProcessEnvironment &environment) const
{
    auto launcher =
        std::make_unique<Process>(QStringLiteral(TOVIX_LAUNCHER), QStringList(), environment);
    // Makes pid() usable for the caller. The launcher has been started at this point but need not
    // own its name or show a window yet, so tests poll for those.
    launcher->process.waitForStarted();
    return launcher;
}

std::unique_ptr<Process> TestSingleInstance::startOnScreen(const QString &busAddress) const
{
    QProcessEnvironment environment = launcherEnvironment(screen_.display());
    if (busAddress.isEmpty())
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    else
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    // These tests look for mapped windows with X tools, which see nothing of a launcher on an
    // offscreen platform.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return startLauncher(environment);
}

void TestSingleInstance::namesFollowTheDocumentedForm_data()
{
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QString>("x11");
    QTest::addColumn<QString>("element");
    QTest::newRow("local X server") << QString() << ":81"
                                    << "x11_81";
    QTest::newRow("its first screen") << QString() << ":81.0"
                                      << "x11_81";
    // The screen number after the dot and the "unix" host are both dropped, since all these
    // spellings reach the same server.
    QTest::newRow("through its socket") << QString() << "unix:81.1"
                                        << "x11_81";
    // A character outside letters and digits becomes an underscore and its hexadecimal code. The
    // ".0" goes first, then the colon of "localhost:10" turns into "_3a".
    QTest::newRow("another host") << QString() << "localhost:10.0"
                                  << "x11_localhost_3a10";
    // With both variables set the Wayland one decides, and DISPLAY leaves no trace in the name.
    QTest::newRow("Wayland socket") << "wayland-0"
                                    << ":0"
                                    << "wayland_wayland_2d0";
    // The underscore is escaped as well, so "w_1" becomes "w_5f1". An underscore in the result
    // thus introduces a code, and a literal one in the path cannot be mistaken for it.
    QTest::newRow("Wayland socket path")
        << "/run/user/1000/w_1" << QString() << "wayland__2frun_2fuser_2f1000_2fw_5f1";
    QTest::newRow("no display") << QString() << QString() << "nodisplay";
}

void TestSingleInstance::namesFollowTheDocumentedForm()
{
    QFETCH(QString, wayland);
    QFETCH(QString, x11);
    QFETCH(QString, element);
    QCOMPARE(SessionBusName::displayElement(wayland, x11), element);
}

void TestSingleInstance::secondStartOnDisplay_data()
{
    QTest::addColumn<QString>("firstX11");
    QTest::addColumn<QString>("firstWayland");
    QTest::addColumn<QString>("secondX11");
    QTest::addColumn<QString>("secondWayland");
    QTest::addColumn<bool>("sameDisplay");
    QTest::newRow(":N then :N") << ":61"
                                << ""
                                << ":61"
                                << "" << true;
    QTest::newRow(":N then :N.0") << ":62"
                                  << ""
                                  << ":62.0"
                                  << "" << true;
    QTest::newRow(":N.0 then unix:N") << ":63.0"
                                      << ""
                                      << "unix:63"
                                      << "" << true;
    QTest::newRow("two X displays") << ":64"
                                    << ""
                                    << ":65"
                                    << "" << false;
    // The X displays differ, yet both starts belong together, because the name is made from the
    // Wayland socket alone: wayland_tovix_2d1.
    QTest::newRow("one Wayland socket") << ":0"
                                        << "tovix-1"
                                        << ":1"
                                        << "tovix-1" << true;
    QTest::newRow("two Wayland sockets") << ":0"
                                         << "tovix-2"
                                         << ":0"
                                         << "tovix-3" << false;
}

// Offscreen: the display values name the session and are never opened.
void TestSingleInstance::secondStartOnDisplay()
{
    QFETCH(QString, firstX11);
    QFETCH(QString, firstWayland);
    QFETCH(QString, secondX11);
    QFETCH(QString, secondWayland);
    QFETCH(bool, sameDisplay);
    const QString firstName = busName(SessionBusName::displayElement(firstWayland, firstX11));
    const QString secondName = busName(SessionBusName::displayElement(secondWayland, secondX11));

    const auto first = startLauncher(launcherEnvironment(firstX11, firstWayland));
    // The second start must wait for this. Started earlier, it could win the name itself, and the
    // roles of the two would be reversed.
    QTRY_COMPARE_WITH_TIMEOUT(bus_.ownerPid(firstName), first->pid(), 20000);
    const auto second = startLauncher(launcherEnvironment(secondX11, secondWayland));
    if (sameDisplay) {
        QVERIFY(second->process.waitForFinished(20000));
        QVERIFY(second->handedOver());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(bus_.ownerPid(secondName), second->pid(), 20000);
        QVERIFY(second->running());
    }
    QVERIFY(first->running());
    // The first launcher must have kept its name, whether the second one handed over or went on
    // with a name of its own.
    QCOMPARE(bus_.ownerPid(firstName), first->pid());
}

void TestSingleInstance::handOverPassesTheLaunchToken()
{
    const QString name = busName(QStringLiteral("x11_") + screen_.number);
    const auto first = startOnScreen(bus_.address);
    QTRY_COMPARE_WITH_TIMEOUT(bus_.ownerPid(name), first->pid(), 20000);
    QString window;
    QTRY_VERIFY_WITH_TIMEOUT(!(window = mainWindowOf(first->pid(), screen_.display())).isEmpty(),
                             20000);

    // What reaches the first launcher over the bus.
    QProcess monitor;
    // The monitor has to be listening before the second start, or the call could pass unseen.
    monitor.start(QStringLiteral("dbus-monitor"),
                  {QStringLiteral("--address"), bus_.address,
                   QStringLiteral("interface='org.freedesktop.Application'")});
    QVERIFY(monitor.waitForStarted());
    // Monitoring once the bus took its own name back.
    QString seen;
    // readAll takes only what has arrived since the last call, so the pieces are collected in
    // seen, and the condition looks at all the output so far.
    QTRY_VERIFY_WITH_TIMEOUT(
        (seen += QString::fromUtf8(monitor.readAll())).contains(QLatin1String("member=NameLost")),
        10000);

    const QString token = QStringLiteral("token-%1").arg(QCoreApplication::applicationPid());
    // Differs from the activation token, so the test can tell the two apart: this one is looked
    // for on the window, the token in the bus traffic. The _TIME suffix is how startup
    // notification carries an X timestamp in the id.
    const QString startupId =
        QStringLiteral("launch-%1_TIME4242").arg(QCoreApplication::applicationPid());
    // Same bus, display and platform as the first launcher, so the second start arrives at the
    // same name.
    QProcessEnvironment environment = first->process.processEnvironment();
    environment.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), token);
    environment.insert(QStringLiteral("DESKTOP_STARTUP_ID"), startupId);
    const auto second = startLauncher(environment);
    QVERIFY(second->process.waitForFinished(20000));
    QVERIFY(second->handedOver());

    // The first launcher put the start's id on its main window, as the X11
    // startup notification asks of a window shown for a start.
    QTRY_COMPARE_WITH_TIMEOUT(
        run(QStringLiteral("xprop"),
            {QStringLiteral("-id"), window, QStringLiteral("_NET_STARTUP_ID")}, screen_.display()),
        QStringLiteral("_NET_STARTUP_ID(UTF8_STRING) = \"%1\"").arg(startupId), 10000);
    // The window property can change before dbus-monitor has printed the call, so its output is
    // awaited separately before the monitor is killed.
    QTRY_VERIFY_WITH_TIMEOUT((seen += QString::fromUtf8(monitor.readAll())).contains(token), 10000);
    monitor.kill();
    monitor.waitForFinished();
    QVERIFY2(seen.contains(QStringLiteral("member=Activate")), qPrintable(seen));
    QVERIFY2(seen.contains(QStringLiteral("\"activation-token\"")), qPrintable(seen));
    // The quotes make this a match of the complete string value, not of a part of a longer one.
    QVERIFY2(seen.contains(QLatin1Char('"') + token + QLatin1Char('"')), qPrintable(seen));
    QVERIFY(first->running());
}

void TestSingleInstance::startAfterKilledInstance()
{
    const QString name = busName(QStringLiteral("x11_71"));
    {
        const auto killed = startLauncher(launcherEnvironment(QStringLiteral(":71")));
        QTRY_COMPARE_WITH_TIMEOUT(bus_.ownerPid(name), killed->pid(), 20000);
        ::kill(pid_t(killed->pid()), SIGKILL);
        // SIGKILL leaves the launcher no chance to give up its name; the bus frees it when the
        // connection closes. The next start comes after the old process is reaped and so does not
        // find it answering.
        QVERIFY(killed->process.waitForFinished());
    }
    const auto next = startLauncher(launcherEnvironment(QStringLiteral(":71")));
    QTRY_COMPARE_WITH_TIMEOUT(bus_.ownerPid(name), next->pid(), 20000);
    QVERIFY(next->running());
}

// A start that hands over makes nothing it would not use: it reaches the
// running launcher without ever opening its window system.
void TestSingleInstance::handOverBeforeTheWindowSystem()
{
    const QString display = QStringLiteral(":8999"); // no server there
    const QString name = busName(QStringLiteral("x11_8999"));
    const auto first = startLauncher(launcherEnvironment(display));
    QTRY_COMPARE_WITH_TIMEOUT(bus_.ownerPid(name), first->pid(), 20000);
    QProcessEnvironment environment = launcherEnvironment(display);
    // Only the second start is told to use X11. Opening a display without a server would end it
    // with a message on stderr, so exit code 0 together with empty output shows that it handed
    // over before that point.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const auto second = startLauncher(environment);
    QVERIFY(second->process.waitForFinished(20000));
    const QByteArray said = second->process.readAllStandardError();
    QVERIFY2(second->handedOver(), said.constData());
    QVERIFY2(said.isEmpty(), said.constData());
    QVERIFY(first->running());
}

// Without a bus the launcher opens its window, says nothing, and starts no
// bus of its own: libdbus would start one on X11 that outlives it.
void TestSingleInstance::noBusStartsAlone()
{
    QTemporaryDir runtime;
    QTemporaryDir home;
    QVERIFY(runtime.isValid() && home.isValid());
    QProcessEnvironment environment = launcherEnvironment(screen_.display());
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path()); // no bus socket there
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    Process launcher(QStringLiteral(TOVIX_LAUNCHER), QStringList(), environment);
    QTRY_VERIFY_WITH_TIMEOUT(!mainWindowOf(launcher.pid(), screen_.display()).isEmpty(), 20000);
    QVERIFY(launcher.running());
    const QByteArray said = launcher.process.readAllStandardError();
    QVERIFY2(said.isEmpty(), said.constData());
    launcher.stop();
    // The launcher itself is gone by now, so a process that still carries this unique HOME value
    // must be one it left running.
    QCOMPARE(processesWith("HOME=" + QFile::encodeName(home.path())), QList<qint64>());
    // Hidden makes dot folders count as well, such as the .dbus folder in which dbus-launch
    // records a bus it started.
    QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

void TestSingleInstance::stuckBusDoesNotHoldTheWindow_data()
{
    QTest::addColumn<bool>("daemonStopped");
    QTest::newRow("socket that never answers") << false;
    QTest::newRow("stopped bus daemon") << true;
}

// The window comes within seconds, and one line says why there is no
// hand-over.
void TestSingleInstance::stuckBusDoesNotHoldTheWindow()
{
    QFETCH(bool, daemonStopped);
    // Used by both rows: when the daemon is not stopped it is never started either, and lends just
    // its folder for the mute socket.
    Bus stopped;
    MuteSocket mute;
    QString address;
    if (daemonStopped) {
        QVERIFY(stopped.start());
        // Stopped only after start() has read the address and connected. The kernel still
        // completes new connections to the daemon's socket, so the launcher gets through to it and
        // then hears nothing.
        QCOMPARE(::kill(pid_t(stopped.daemon.processId()), SIGSTOP), 0);
        address = stopped.address;
    } else {
        const QString path = stopped.socketDir.filePath(QStringLiteral("mute"));
        QVERIFY(mute.listen(path));
        address = QStringLiteral("unix:path=") + path;
    }
    const auto launcher = startOnScreen(address);
    // Ten seconds is less than the usual D-Bus reply timeout of 25 seconds, so a launcher that
    // waited that out before opening its window would fail here.
    QTRY_VERIFY_WITH_TIMEOUT(!mainWindowOf(launcher->pid(), screen_.display()).isEmpty(), 10000);
    QVERIFY(launcher->running());
    // trimmed() takes off the final line break, which would otherwise add an empty item. No output
    // at all also gives one item, an empty one, and the check for "D-Bus" then rejects it.
    const QList<QByteArray> lines = launcher->process.readAllStandardError().trimmed().split('\n');
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.constFirst().contains("D-Bus"), lines.constFirst().constData());
}

void TestSingleInstance::unansweringOwnerDoesNotStopTheStart()
{
    const QString name = busName(QStringLiteral("x11_") + screen_.number);
    const auto stuck = startOnScreen(bus_.address);
    QTRY_COMPARE_WITH_TIMEOUT(bus_.ownerPid(name), stuck->pid(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!mainWindowOf(stuck->pid(), screen_.display()).isEmpty(), 20000);
    ::kill(pid_t(stuck->pid()), SIGSTOP);

    // The stopped launcher keeps its connection and its name, so the bus still delivers calls to
    // it, but no reply comes. The second start has to give up waiting and open a window of its
    // own.
    const auto second = startOnScreen(bus_.address);
    QTRY_VERIFY_WITH_TIMEOUT(!mainWindowOf(second->pid(), screen_.display()).isEmpty(), 20000);
    QVERIFY(second->running());
    // It takes over the name once the stuck one is gone.
    stuck->stop();
    // When the owner's connection closes, the bus passes the name to the next connection in the
    // queue. The second launcher must therefore have stayed queued while it ran without the name.
    QTRY_COMPARE_WITH_TIMEOUT(bus_.ownerPid(name), second->pid(), 10000);
}

void TestSingleInstance::simultaneousStartsLeaveOne()
{
    // The outcome of a race depends on timing, so it is repeated with 20 pairs. Each has its own
    // display, from :7000 to :7019, and so its own name.
    for (int pair = 0; pair < 20; ++pair) {
        const QString display = QStringLiteral(":%1").arg(7000 + pair);
        const QString name = busName(QStringLiteral("x11_%1").arg(7000 + pair));
        const auto a = startLauncher(launcherEnvironment(display));
        const auto b = startLauncher(launcherEnvironment(display));
        QTRY_VERIFY_WITH_TIMEOUT(a->ended() || b->ended(), 20000);
        // Either one may win. If both had ended, left would point to b, and the check that it
        // still runs would fail.
        Process *ended = a->ended() ? a.get() : b.get();
        Process *left = a->ended() ? b.get() : a.get();
        QVERIFY2(ended->handedOver(), qPrintable(QStringLiteral("pair %1").arg(pair)));
        QCOMPARE(bus_.ownerPid(name), left->pid());
        QVERIFY(left->running());
    }
}

void TestSingleInstance::otherUserCanNeitherBlockNorDrive()
{
    if (getuid() != 0)
        QSKIP("needs root to create a second local user");
    OtherUser user;
    QVERIFY(user.make());
    Bus shared;
    QVERIFY(shared.startShared());

    const QString name = busName(QStringLiteral("x11_") + screen_.number);
    const auto other = user.start({QStringLiteral("--other-user"), shared.address, name});
    other->process.setProcessChannelMode(QProcess::SeparateChannels);
    QVERIFY(other->process.waitForReadyRead(20000));
    QCOMPARE(other->process.readLine().trimmed(), QByteArray("owned"));
    // Confirms that the bus sees the name under the second uid. Without this the checks below
    // could pass with both programs running as the same user.
    QCOMPARE(QString::number(shared.connection().interface()->serviceUid(name).value()), user.uid);

    // The launcher does not take the other user's answer for its own.
    const auto launcher = startOnScreen(shared.address);
    QTRY_VERIFY_WITH_TIMEOUT(!mainWindowOf(launcher->pid(), screen_.display()).isEmpty(), 20000);
    QVERIFY(launcher->running());

    // Nor does it answer the other user.
    QString connection;
    QTRY_VERIFY_WITH_TIMEOUT(
        !(connection = shared.queuedConnectionOf(name, launcher->pid())).isEmpty(), 10000);
    // The launcher is addressed by its unique name, because the well-known name leads to the other
    // user's own process at this moment.
    other->process.write(QStringLiteral("drive %1\n").arg(connection).toUtf8());
    QVERIFY(other->process.waitForReadyRead(20000));
    QCOMPARE(other->process.readLine().trimmed(),
             QByteArray("reply org.freedesktop.DBus.Error.AccessDenied"));
}

void TestSingleInstance::floodLeavesTheWindowAnswering_data()
{
    QTest::addColumn<bool>("fromOtherUser");
    QTest::newRow("this user") << false;
    QTest::newRow("another local user") << true;
}

// Calls as fast as the bus takes them: the window still opens another on a
// click, and the launcher holds about the memory it had once they stop.
void TestSingleInstance::floodLeavesTheWindowAnswering()
{
    QFETCH(bool, fromOtherUser);
    if (fromOtherUser && getuid() != 0)
        QSKIP("needs root to create a second local user");
    OtherUser user;
    Bus shared;
    QString address = bus_.address;
    if (fromOtherUser) {
        QVERIFY(user.make());
        QVERIFY(shared.startShared());
        address = shared.address;
    }
    const QString name = busName(QStringLiteral("x11_") + screen_.number);
    const auto launcher = startOnScreen(address);
    QString window;
    QTRY_VERIFY_WITH_TIMEOUT(!(window = mainWindowOf(launcher->pid(), screen_.display())).isEmpty(),
                             20000);
    const QDBusConnection bus = fromOtherUser ? shared.connection() : bus_.connection();
    // The calls are addressed to the well-known name, so the launcher must own it before they
    // start.
    QTRY_COMPARE_WITH_TIMEOUT(qint64(bus.interface()->servicePid(name).value()), launcher->pid(),
                              10000);
    const qint64 before = residentKb(launcher->pid());
    QVERIFY(before > 0);

    const QStringList arguments = {QStringLiteral("--flood"), address, name,
                                   QStringLiteral("10000")};
    const std::unique_ptr<Process> flooder =
        fromOtherUser ? user.start(arguments)
                      : std::make_unique<Process>(QCoreApplication::applicationFilePath(),
                                                  arguments, cleanEnvironment());
    QVERIFY(flooder->process.waitForReadyRead(20000));
    QCOMPARE(flooder->process.readLine().trimmed(), QByteArray("flooding"));
    // Lets calls pile up before the click. The sender runs for 10 seconds, so about 8 remain for
    // the click and the wait of up to 5 seconds for the window.
    QTest::qWait(2000);

    // "Что такое Tovix?", in the main window's own pixels past its frame.
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("288"),
         QStringLiteral("354"), QStringLiteral("click"), QStringLiteral("1")},
        screen_.display());
    QTRY_VERIFY_WITH_TIMEOUT(
        showsWindow(launcher->pid(), QStringLiteral("Что такое Tovix"), screen_.display()), 5000);
    QVERIFY2(flooder->running(), "the flood was over before the window opened");

    QVERIFY(flooder->process.waitForFinished(30000));
    const QByteArray sent = flooder->process.readAll().trimmed();
    // For "sent 48200" the five characters of "sent " are cut off and 48200 is compared. The
    // minimum of 10000 calls is 50 bursts, so that a sender that hardly got going does not count
    // as a flood.
    QVERIFY2(sent.startsWith("sent ") && sent.mid(5).toLongLong() >= 10000, sent.constData());
    // Answered in turn after all the flood's calls.
    QDBusMessage activate = QDBusMessage::createMethodCall(
        name, QStringLiteral("/ru/tovix_cms/Launcher"),
        QStringLiteral("org.freedesktop.Application"), QStringLiteral("Activate"));
    activate.setArguments({QVariantMap()});
    const QDBusMessage reply = bus.call(activate, QDBus::Block, 60000);
    QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
    // Under AddressSanitizer the launcher is several times slower, the flood
    // queues up in its bus library, and freed memory is held back: its memory
    // says nothing about the program's, which the plain build's run measures.
#ifndef __SANITIZE_ADDRESS__
    const qint64 after = residentKb(launcher->pid());
    // Both values are in kB, so the limit on growth is 32 MB.
    QVERIFY2(after - before < 32 * 1024,
             qPrintable(QStringLiteral("%1 kB before, %2 kB after").arg(before).arg(after)));
#endif
}

void TestSingleInstance::tokensOutsideTheRule_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("usable");
    QTest::newRow("none") << QString() << true;
    QTest::newRow("startup id") << "openbox-1234-host-cms-tovix-0_TIME4242" << true;
    // This row and the next pin the length limit from both sides: 256 characters are still
    // accepted, 257 are not.
    QTest::newRow("256 characters") << QString(256, QLatin1Char('t')) << true;
    QTest::newRow("257 characters") << QString(257, QLatin1Char('t')) << false;
    QTest::newRow("line break") << "launch\n_TIME1" << false;
    QTest::newRow("control character") << QStringLiteral("launch\x01") << false;
    // Code 0x7f lies above the printable ASCII characters, so a test for codes below the space
    // alone would let it through.
    QTest::newRow("delete") << QStringLiteral("launch\x7f") << false;
    QTest::newRow("beyond ASCII") << QStringLiteral("запуск_TIME1") << false;
}

void TestSingleInstance::tokensOutsideTheRule()
{
    QFETCH(QString, token);
    QFETCH(bool, usable);
    // The same text goes in as both parts, so each row checks that the two follow one rule. A
    // refused text comes out empty.
    const LaunchToken launch(token, token);
    QCOMPARE(launch.activationToken(), usable ? token : QString());
    QCOMPARE(launch.startupId(), usable ? token : QString());
}

void TestSingleInstance::unusableTokensAreDropped_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("token");
    // The shift gives 17 * 1048576, that is 17825792 characters before the suffix.
    QTest::newRow("17 MB startup id")
        << "desktop-startup-id" << QString(17 << 20, QLatin1Char('s')) + QStringLiteral("_TIME1");
    QTest::newRow("10 MB startup id")
        << "desktop-startup-id" << QString(10 << 20, QLatin1Char('s')) + QStringLiteral("_TIME1");
    QTest::newRow("10 MB activation token")
        << "activation-token" << QString(10 << 20, QLatin1Char('a'));
    QTest::newRow("startup id with a line break") << "desktop-startup-id"
                                                  << "launch\nremove: ID=x_TIME1";
}

// Such a token goes nowhere, and the launcher still answers the start and
// takes the next good one.
void TestSingleInstance::unusableTokensAreDropped()
{
    QFETCH(QString, key);
    QFETCH(QString, token);
    const QString name = busName(QStringLiteral("x11_") + screen_.number);
    const auto launcher = startOnScreen(bus_.address);
    QTRY_COMPARE_WITH_TIMEOUT(bus_.ownerPid(name), launcher->pid(), 20000);
    QString window;
    QTRY_VERIFY_WITH_TIMEOUT(!(window = mainWindowOf(launcher->pid(), screen_.display())).isEmpty(),
                             20000);
    // Calls the launcher as a desktop would, with a single entry of platform data. It blocks until
    // the reply or for 20 seconds, so what follows a successful call runs after the launcher has
    // answered.
    const auto activate = [&](const QString &platformKey, const QString &value) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            name, QStringLiteral("/ru/tovix_cms/Launcher"),
            QStringLiteral("org.freedesktop.Application"), QStringLiteral("Activate"));
        call.setArguments({QVariantMap{{platformKey, value}}});
        return bus_.connection().call(call, QDBus::Block, 20000);
    };
    // The property must be absent at first. The same "not found." line is then expected after the
    // unusable token, which shows that no part of it reached the window.
    const QString unset = startupIdOf(window, screen_.display());
    QVERIFY2(unset.endsWith(QLatin1String("not found.")), qPrintable(unset));
    const QDBusMessage reply = activate(key, token);
    QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
    QVERIFY(launcher->running());
    QCOMPARE(startupIdOf(window, screen_.display()), unset);

    // The row's name makes the id unique, with hyphens for its spaces: "10 MB startup id" gives
    // good-10-MB-startup-id_TIME4343.
    const QString good = QStringLiteral("good-%1_TIME4343")
                             .arg(QTest::currentDataTag())
                             .replace(QLatin1Char(' '), QLatin1Char('-'));
    QCOMPARE(activate(QStringLiteral("desktop-startup-id"), good).type(),
             QDBusMessage::ReplyMessage);
    QTRY_COMPARE_WITH_TIMEOUT(startupIdOf(window, screen_.display()),
                              QStringLiteral("_NET_STARTUP_ID(UTF8_STRING) = \"%1\"").arg(good),
                              10000);
    // The window found at the start is still the one on screen, so the launcher answered both
    // calls without replacing it.
    QVERIFY(mainWindowOf(launcher->pid(), screen_.display()) == window);
}

int main(int argc, char *argv[])
{
    // The helper roles are picked before QtTest sees the arguments, which it would not know. argc
    // includes the program name, so this role takes four arguments and the other one three.
    if (argc == 5 && qstrcmp(argv[1], "--flood") == 0) {
        QCoreApplication application(argc, argv);
        return flood(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                     QString::fromLocal8Bit(argv[4]).toInt());
    }
    if (argc == 4 && qstrcmp(argv[1], "--other-user") == 0) {
        QCoreApplication application(argc, argv);
        return runAsOtherUser(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QCoreApplication application(argc, argv);
    // Declared after the application and so destroyed before it: the private bus and X server,
    // which are members of the test, are shut down while the application object still exists.
    TestSingleInstance test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"

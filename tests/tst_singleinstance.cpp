#include "app/SingleInstance.h"

#include <QtTest>

#include <QProcess>

#include <csignal>

namespace {

// The environment of a launcher started on `display`, offscreen.
QProcessEnvironment sessionOn(const QString &display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

QString keyOn(const QString &display)
{
    const QByteArray saved = qgetenv("DISPLAY");
    const QByteArray savedWayland = qgetenv("WAYLAND_DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("DISPLAY", display.toUtf8());
    const QString key = SingleInstance::keyForThisSession();
    qputenv("DISPLAY", saved);
    if (!savedWayland.isEmpty())
        qputenv("WAYLAND_DISPLAY", savedWayland);
    return key;
}

struct Launcher
{
    explicit Launcher(const QString &display)
    {
        process.setProcessEnvironment(sessionOn(display));
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(TOVIX_LAUNCHER), QStringList());
    }
    ~Launcher()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    QProcess process;
};

QString uniqueDisplay(const char *tag)
{
    return QStringLiteral(":tovix-%1-%2")
        .arg(QLatin1String(tag))
        .arg(QCoreApplication::applicationPid());
}

} // namespace

// Starting the launcher twice in one session gives one launcher, in front.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void secondStartHandsOverAndExits();
    void crashedRunDoesNotBlockStart();
    void otherDisplayStartsItsOwn();
};

void TestSingleInstance::secondStartHandsOverAndExits()
{
    const QString display = uniqueDisplay("same");
    SingleInstance running(keyOn(display));
    QVERIFY(running.listen());
    QSignalSpy broughtToFront(&running, &SingleInstance::startedAgain);

    Launcher second(display);
    QVERIFY(second.process.waitForFinished(20000));
    QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process.exitCode(), 0);
    QTRY_COMPARE(broughtToFront.size(), 1);
}

void TestSingleInstance::crashedRunDoesNotBlockStart()
{
    const QString display = uniqueDisplay("crash");
    {
        Launcher crashed(display);
        QVERIFY(crashed.process.waitForStarted());
        // Long enough to be serving; then it dies without cleaning up.
        SingleInstance probe(keyOn(display));
        QTRY_VERIFY_WITH_TIMEOUT(probe.handOverToRunning(), 20000);
        ::kill(pid_t(crashed.process.processId()), SIGKILL);
        QVERIFY(crashed.process.waitForFinished());
    }
    Launcher next(display);
    QVERIFY(next.process.waitForStarted());
    QVERIFY(!next.process.waitForFinished(2000)); // it runs, it did not hand over
    SingleInstance probe(keyOn(display));
    QTRY_VERIFY_WITH_TIMEOUT(probe.handOverToRunning(), 20000); // and it serves
}

void TestSingleInstance::otherDisplayStartsItsOwn()
{
    SingleInstance running(keyOn(uniqueDisplay("first")));
    QVERIFY(running.listen());
    QSignalSpy broughtToFront(&running, &SingleInstance::startedAgain);

    Launcher elsewhere(uniqueDisplay("second"));
    QVERIFY(elsewhere.process.waitForStarted());
    QVERIFY(!elsewhere.process.waitForFinished(2000));
    QCOMPARE(broughtToFront.size(), 0);
    QVERIFY(keyOn(QStringLiteral(":1")) != keyOn(QStringLiteral(":2")));
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"

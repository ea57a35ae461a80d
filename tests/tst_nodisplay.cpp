/*
 * Checks how the launcher behaves when nothing can be displayed, from two sides. Some tests start
 * the real program as a child process with a controlled environment and judge its exit code and
 * error output; the others make the windows inside the test process, which has no screen itself. A
 * private runtime directory, prepared once before the tests, is passed to each child so that it
 * does not look for display sockets in the user's own session.
 */
#include "LauncherTestCase.h"

#include "forms/TMessageForm.h"
#include "launcher/Unit1.h"
#include "skin/TsButton.h"

#include <QtTest>

#include <QProcess>
#include <QScreen>

namespace {

// The defaults stand for a failed run, so a caller that expects NormalExit fails on a timeout
// without a separate flag.
struct Run
{
    QProcess::ExitStatus status = QProcess::CrashExit;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run runLauncher(const QProcessEnvironment &environment, const QStringList &extra = {})
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TOVIX_LAUNCHER), extra);
    Run run;
    // A launcher that does start stays open, so the wait is bounded. After kill() the second wait
    // lets the child end before the QProcess is destroyed.
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.status = process.exitStatus();
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace

// Runs on a platform with no screen at all (see CMakeLists.txt). Without a
// window system the program ends with one line naming the display; with one
// that has no screen, its windows and message boxes are still made.
class TestNoDisplay : public LauncherTestCase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void unreachableDisplayEndsWithOneLine_data();
    void unreachableDisplayEndsWithOneLine();
    void goodStartKeepsWhatTheToolkitSays();
    void messageBoxIsMadeWithoutAScreen();

private:
    QTemporaryDir runtime_;
};

void TestNoDisplay::initTestCase()
{
    QVERIFY(runtime_.isValid());
    // Only the owner may use the directory, as the XDG rules ask. Looser rights could make the
    // toolkit print a warning, and the tests below count lines of error output.
    QVERIFY(QFile::setPermissions(runtime_.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    createWindows();
    // Guards the premise of the tests that follow in this process.
    QCOMPARE(QGuiApplication::primaryScreen(), nullptr);
}

void TestNoDisplay::unreachableDisplayEndsWithOneLine_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("x11");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QString>("named");
    // The process id keeps the name from matching a real display or that of a parallel test run.
    const QString none = QStringLiteral("tovix-none-%1").arg(QCoreApplication::applicationPid());
    QTest::newRow("X11 display that is not there")
        << "xcb"
        << ":" + none << QString() << "X11 \":" + none + "\"";
    QTest::newRow("no display set") << "xcb" << QString() << QString() << "DISPLAY";
    QTest::newRow("Wayland display that is not there")
        << "wayland" << QString() << none << "Wayland \"" + none + "\"";
    // The platforms are tried from left to right, and the message must name both displays in that
    // order.
    QTest::newRow("neither of two")
        << "wayland;xcb"
        << ":" + none << none << "Wayland \"" + none + "\", X11 \":" + none + "\"";
}

void TestNoDisplay::unreachableDisplayEndsWithOneLine()
{
    QFETCH(QString, platform);
    QFETCH(QString, x11);
    QFETCH(QString, wayland);
    QFETCH(QString, named);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    // Both inherited variables go first, so an empty column means "not set" rather than "set to
    // nothing".
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (!x11.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), x11);
    if (!wayland.isEmpty())
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), wayland);

    const Run run = runLauncher(environment);
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    // The final newline would leave an empty last piece; skipping it lets one printed line count
    // as one.
    const QStringList lines =
        QString::fromUtf8(run.err).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(lines.size() == 1, run.err.constData());
    QVERIFY2(lines.constFirst().startsWith(QLatin1String("cms-tovix: ")), run.err.constData());
    QVERIFY2(lines.constFirst().contains(named), run.err.constData());
}

void TestNoDisplay::goodStartKeepsWhatTheToolkitSays()
{
    // The first platform asked for does not exist, the second starts.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("tovix-none;offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    environment.insert(QStringLiteral("DISPLAY"),
                       QStringLiteral(":tovix-next-%1").arg(QCoreApplication::applicationPid()));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess process;
    process.setProcessEnvironment(environment);
    // waitForReadyRead() watches the current read channel only, and the expected text comes on
    // standard error.
    process.setReadChannel(QProcess::StandardError);
    process.start(QStringLiteral(TOVIX_LAUNCHER), QStringList());
    QByteArray said;
    // The text may arrive in pieces, so it is collected until the name shows up, the child ends or
    // ten seconds pass in silence.
    while (!said.contains("tovix-none") && process.waitForReadyRead(10000))
        said += process.readAllStandardError();
    QCOMPARE(process.state(), QProcess::Running);
    process.kill();
    process.waitForFinished();
    QVERIFY2(said.contains("tovix-none"), said.constData());
    QVERIFY2(!said.contains("cms-tovix:"), said.constData());
}

void TestNoDisplay::messageBoxIsMadeWithoutAScreen()
{
    // Nothing can be shown without a screen, but a box is still made, with
    // or without a window to centre on.
    for (QWidget *owner : {static_cast<QWidget *>(nullptr), static_cast<QWidget *>(Form1)}) {
        TMessageForm box(QStringLiteral("Спасибо\rза помощь"), owner);
        QCOMPARE(box.text(), QStringLiteral("Спасибо\nза помощь"));
        QVERIFY(box.okButton());
        QVERIFY(box.width() > box.okButton()->width());
    }
}

QTEST_MAIN(TestNoDisplay)
#include "tst_nodisplay.moc"

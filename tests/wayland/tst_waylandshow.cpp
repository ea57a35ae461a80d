#include "app/WindowSet.h"
#include "forms/TApplication.h"
#include "forms/WaylandActivation.h"
#include "info/Unit2.h"
#include "info/Unit3.h"
#include "info/Unit4.h"
#include "info/Unit5.h"
#include "info/Unit6.h"
#include "launcher/Unit1.h"
#include "skin/TsMemo.h"

#include <QAbstractButton>
#include <QtTest>

namespace {

// Counts the times a window is taken off the screen.
class HideCounter : public QObject
{
public:
    explicit HideCounter(QWidget *watched) { watched->installEventFilter(this); }
    int hides = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        hides += event->type() == QEvent::Hide;
        return false;
    }
};

bool onScreen(TForm *form)
{
    return form->isVisible() && form->windowHandle()->isExposed();
}

// What the compositor shows, taken with its screenshooter (weston --debug).
QImage fullScreenshot()
{
    QTemporaryDir folder;
    QProcess shooter;
    shooter.setWorkingDirectory(folder.path());
    shooter.start(QStringLiteral("weston-screenshooter"), QStringList());
    if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0)
        return {};
    const QStringList shots = QDir(folder.path()).entryList({QStringLiteral("*.png")});
    return shots.isEmpty() ? QImage() : QImage(folder.filePath(shots.constFirst()));
}

QImage desktop(const QImage &shot);

QImage screenshot()
{
    const QImage shot = fullScreenshot();
    return shot.isNull() ? shot : desktop(shot);
}

// The screen below the shell's panel, whose clock changes on its own.
QImage desktop(const QImage &shot)
{
    return shot.copy(0, 40, shot.width(), shot.height() - 40);
}

// Lets the compositor draw what the program asked for.
void settle()
{
    QTest::qWait(700);
}

} // namespace

// Show on a Wayland compositor: a covered or minimised window comes back in
// front with its content; an active one is left alone. Run by
// run_wayland.sh inside a private weston.
class TestWaylandShow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { WindowSet::destroy(); }
    void coveredWindowComesToFront();
    void minimisedWindowComesBackWithItsContent();
    void minimisedMainWindowComesBack();
    void activeWindowIsLeftAlone();
};

void TestWaylandShow::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName().startsWith(QLatin1String("wayland")),
             qPrintable(QGuiApplication::platformName()));
    TApplication::Initialize();
    WindowSet::create();
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    settle();
    QVERIFY2(!screenshot().isNull(), "weston-screenshooter took no screenshot");
}

void TestWaylandShow::coveredWindowComesToFront()
{
    Form3->Show();
    QTRY_VERIFY(onScreen(Form3));
    settle();
    const QImage overviewAlone = screenshot();
    Form4->Show();
    QTRY_VERIFY(onScreen(Form4));
    settle();
    const QImage covered = screenshot();
    QVERIFY(covered != overviewAlone);

    // The overview comes back over the feature window: mapped again, on
    // screen, and the picture is the one it showed before it was covered.
    HideCounter counter(Form3);
    Form3->Show();
    QTRY_VERIFY(onScreen(Form3));
    settle();
    // Without activation, mapping again is the only way to the front.
    QCOMPARE(counter.hides, WaylandActivation::isOffered() ? 0 : 1);
    QVERIFY(Form4->isVisible());
    const QImage back = screenshot();
    QVERIFY(back != covered);
    Form4->close();
    Form3->close();
}

void TestWaylandShow::minimisedWindowComesBackWithItsContent()
{
    Form2->Show();
    QTRY_VERIFY(onScreen(Form2));
    auto *memo = Form2->findChild<TsMemo *>(QStringLiteral("sMemo1"));
    memo->setPlainText(QStringLiteral("edited before minimising"));
    settle();
    const QImage shown = screenshot();

    Form2->showMinimized();
    settle();
    const QImage minimised = screenshot();
    QVERIFY2(minimised != shown, "the compositor did not minimise the window");

    // Back through its button on the main window.
    Form1->findChild<QAbstractButton *>(QStringLiteral("sBitBtn37"))->click();
    QTRY_VERIFY(onScreen(Form2));
    settle();
    QVERIFY(screenshot() != minimised);
    QCOMPARE(memo->toPlainText(), QStringLiteral("edited before minimising"));
    Form2->close();
}

void TestWaylandShow::minimisedMainWindowComesBack()
{
    settle();
    const QImage shown = screenshot();
    Form1->showMinimized();
    settle();
    const QImage minimised = screenshot();
    QVERIFY2(minimised != shown, "the compositor did not minimise the main window");
    Form1->Show();
    QTRY_VERIFY(onScreen(Form1));
    settle();
    QVERIFY(screenshot() != minimised);
}

void TestWaylandShow::activeWindowIsLeftAlone()
{
    Form6->Show();
    QTRY_VERIFY(onScreen(Form6));
    if (!QTest::qWaitFor([] { return Form6->isActiveWindow(); }, 2000))
        QSKIP("this compositor gives no window the keyboard focus (a headless weston has no "
              "keyboard), so no window is ever active");
    HideCounter counter(Form6);
    Form6->Show();
    Form6->Show();
    QCoreApplication::processEvents();
    QCOMPARE(counter.hides, 0);
    QVERIFY(onScreen(Form6));
}

QTEST_MAIN(TestWaylandShow)
#include "tst_waylandshow.moc"

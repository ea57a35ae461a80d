#include "app/WindowSet.h"
#include "forms/TApplication.h"
#include "forms/WaylandActivation.h"
#include "forms/WaylandShow.h"
#include "info/Unit2.h"
#include "launcher/Unit1.h"
#include "skin/TCaptionBar.h"
#include "tests/UrlRecorder.h"

#include <QtTest>

namespace {

// A window as the compositor has it (sway's tree).
struct Placed
{
    qint64 id = -1;
    QRect rect;
    bool focused = false;
    int stacking = -1; // place among the floating windows, higher in front
};

QJsonObject swayTree()
{
    QProcess swaymsg;
    swaymsg.start(QStringLiteral("swaymsg"),
                  {QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("get_tree")});
    if (!swaymsg.waitForFinished(10000))
        return {};
    return QJsonDocument::fromJson(swaymsg.readAllStandardOutput()).object();
}

bool findIn(const QJsonObject &node, const QString &title, Placed *found)
{
    const QJsonArray floating = node.value(QLatin1String("floating_nodes")).toArray();
    for (int i = 0; i < floating.size(); ++i) {
        const QJsonObject window = floating.at(i).toObject();
        if (window.value(QLatin1String("name")).toString() == title) {
            const QJsonObject r = window.value(QLatin1String("rect")).toObject();
            found->id = window.value(QLatin1String("id")).toInteger();
            found->rect = QRect(
                r.value(QLatin1String("x")).toInt(), r.value(QLatin1String("y")).toInt(),
                r.value(QLatin1String("width")).toInt(), r.value(QLatin1String("height")).toInt());
            found->focused = window.value(QLatin1String("focused")).toBool();
            found->stacking = i;
            return true;
        }
    }
    const QJsonArray children = node.value(QLatin1String("nodes")).toArray();
    for (const QJsonValue &child : children) {
        if (findIn(child.toObject(), title, found))
            return true;
    }
    return false;
}

Placed placed(const QWidget *window)
{
    Placed found;
    findIn(swayTree(), window->windowTitle(), &found);
    return found;
}

// sway raises a floating window it activates from 1.8 on.
bool raisesOnActivation()
{
    QProcess swaymsg;
    swaymsg.start(QStringLiteral("swaymsg"),
                  {QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("get_version")});
    swaymsg.waitForFinished(10000);
    const QJsonObject version = QJsonDocument::fromJson(swaymsg.readAllStandardOutput()).object();
    const int major = version.value(QLatin1String("major")).toInt();
    const int minor = version.value(QLatin1String("minor")).toInt();
    return major > 1 || (major == 1 && minor > 7);
}

bool swaymsg(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("swaymsg"), arguments);
    return process.waitForFinished(10000) && process.exitCode() == 0;
}

// The output's size in the layout's coordinates, which its scale divides.
QSize layoutSize()
{
    QProcess swaymsg;
    swaymsg.start(QStringLiteral("swaymsg"),
                  {QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("get_outputs")});
    swaymsg.waitForFinished(10000);
    const QJsonArray outputs = QJsonDocument::fromJson(swaymsg.readAllStandardOutput()).array();
    const QJsonObject rect = outputs.at(0).toObject().value(QLatin1String("rect")).toObject();
    return QSize(rect.value(QLatin1String("width")).toInt(),
                 rect.value(QLatin1String("height")).toInt());
}

// Runs the test's virtual pointer, with the event loop running, so that the
// program answers the input while it comes. Positions are the layout's.
bool pointer(const QStringList &steps)
{
    const QSize layout = layoutSize();
    QProcess process;
    process.start(QString::fromLocal8Bit(qgetenv("TOVIX_VIRTUAL_POINTER")),
                  QStringList{QStringLiteral("%1x%2").arg(layout.width()).arg(layout.height())} +
                      steps);
    if (!process.waitForStarted(5000))
        return false;
    const bool done =
        QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; }, 20000);
    if (!done || process.exitCode() != 0)
        qWarning("virtual pointer: %s", process.readAllStandardError().constData());
    QTest::qWait(200); // the program handles what the compositor sent
    return done && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QStringList at(const QPoint &point)
{
    return {QString::number(point.x()), QString::number(point.y())};
}

// The screen position of `widget`'s centre, from where the compositor put its window.
QPoint centreOnScreen(const QWidget *widget)
{
    const Placed window = placed(widget->window());
    return window.rect.topLeft() + widget->mapTo(widget->window(), widget->rect().center());
}

bool click(const QWidget *widget)
{
    return pointer(QStringList{QStringLiteral("click")} + at(centreOnScreen(widget)));
}

// The program's Wayland trace (WAYLAND_DEBUG), from `offset` on.
QByteArray traceFrom(qint64 offset)
{
    QFile trace(QString::fromLocal8Bit(qgetenv("TOVIX_WAYLAND_TRACE")));
    if (!trace.open(QIODevice::ReadOnly))
        return {};
    trace.seek(offset);
    return trace.readAll();
}

bool destroysToplevel(const QByteArray &trace)
{
    return QRegularExpression(QStringLiteral("xdg_toplevel@\\d+\\.destroy\\("))
        .match(QString::fromLatin1(trace))
        .hasMatch();
}

qint64 traceSize()
{
    return QFileInfo(QString::fromLocal8Bit(qgetenv("TOVIX_WAYLAND_TRACE"))).size();
}

// Keys from wtype, whose keyboard comes with it and goes when it ends, as an
// unplugged keyboard does. Keys sent before the program takes up the new
// keyboard are lost: the first wait gives it the time. The event loop runs
// as the program's own does, taking each event as it comes: a loop that
// polls would read the keys and the keyboard's going in one batch.
bool typeKeys(const QStringList &keys)
{
    QProcess wtype;
    QEventLoop loop;
    QObject::connect(&wtype, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    wtype.start(QStringLiteral("wtype"),
                QStringList{QStringLiteral("-s"), QStringLiteral("300")} + keys);
    if (!wtype.waitForStarted(5000)) {
        qWarning("wtype is not installed (scripts/test.sh adds it)");
        return false;
    }
    loop.exec();
    return wtype.state() == QProcess::NotRunning && wtype.exitStatus() == QProcess::NormalExit &&
           wtype.exitCode() == 0;
}

// The output as the compositor shows it, in its device pixels.
QImage screenshot()
{
    QProcess grim;
    grim.start(QStringLiteral("grim"), {QStringLiteral("-")});
    if (!grim.waitForStarted(5000)) {
        qWarning("grim is not installed (scripts/test.sh adds it)");
        return {};
    }
    if (!grim.waitForFinished(10000) || grim.exitCode() != 0)
        return {};
    return QImage::fromData(grim.readAllStandardOutput(), "PNG");
}

// The skin draws the active caption and the focus ring in its orange; the
// inactive caption and a frame without focus are grey.
bool isOrange(const QColor &color)
{
    return color.hsvSaturation() > 150 && color.hsvHue() >= 15 && color.hsvHue() <= 45;
}

// `area` of `window`, in its logical pixels, as found on the screenshot.
QRect onScreen(const QWidget *window, const QRect &area, qreal scale)
{
    const QRect logical = area.translated(placed(window).rect.topLeft());
    return QRect(QPoint(qRound(logical.left() * scale), qRound(logical.top() * scale)),
                 QPoint(qRound((logical.right() + 1) * scale) - 1,
                        qRound((logical.bottom() + 1) * scale) - 1));
}

// What is wrong with how `window` looks on the screen, if it is not drawn as
// the active window, with the focus ring around its focused control.
QString drawnInactive(const QImage &shot, const QWidget *window, qreal scale)
{
    if (shot.isNull())
        return QStringLiteral("no screenshot");
    // A strip of the caption's gradient, right of the title, left of the buttons.
    const QRect strip(window->width() / 2 + 20, TForm::BorderWidth + 3, 40, 4);
    const QRect caption = onScreen(window, strip, scale);
    if (!shot.rect().contains(caption))
        return QStringLiteral("the caption is off the screen");
    for (int y = caption.top(); y <= caption.bottom(); ++y) {
        for (int x = caption.left(); x <= caption.right(); ++x) {
            const QColor color = shot.pixelColor(x, y);
            if (!isOrange(color))
                return QStringLiteral("the caption at (%1, %2) is %3, not orange")
                    .arg(x)
                    .arg(y)
                    .arg(color.name());
        }
    }
    // The ring is the outline of the focused control: its left edge at
    // half its height.
    const QWidget *focused = window->focusWidget();
    if (!focused)
        return QStringLiteral("nothing in the window has the focus");
    const QPoint middleLeft = focused->mapTo(window, QPoint(0, focused->height() / 2));
    const QRect edge = onScreen(window, QRect(middleLeft, QSize(2, 1)), scale);
    if (!shot.rect().contains(edge))
        return QStringLiteral("the focused control is off the screen");
    for (int x = edge.left(); x <= edge.right(); ++x) {
        if (isOrange(shot.pixelColor(x, edge.top())))
            return QString();
    }
    return QStringLiteral("no focus ring on %1 at (%2, %3): %4")
        .arg(focused->objectName())
        .arg(edge.left())
        .arg(edge.top())
        .arg(shot.pixelColor(edge.topLeft()).name());
}

QStringList nulSeparated(const QByteArray &data)
{
    QStringList items;
    for (const QByteArray &item : data.split('\0')) {
        if (!item.isEmpty())
            items << QString::fromLocal8Bit(item);
    }
    return items;
}

} // namespace

// The program on sway, which offers activation: links reach the opener with
// an activation token, and Show brings a window to the front where it is.
// Run by run_sway.sh inside a private sway.
class TestWaylandSway : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { WindowSet::destroy(); }
    void init() { QFile::remove(record_); }
    void linkReachesOpenerWithToken_data();
    void linkReachesOpenerWithToken();
    void registeredHandlerStillReceivesLink();
    void shownWindowComesToFrontInPlace();
    void openWindowComesBackInPlace_data();
    void openWindowComesBackInPlace();
    void dragEndsWherePointerEnds_data();
    void dragEndsWherePointerEnds();
    void openedWindowDrawnActive_data();
    void openedWindowDrawnActive();

private:
    QTemporaryDir stubFolder_;
    QString record_;
};

void TestWaylandSway::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName().startsWith(QLatin1String("wayland")),
             qPrintable(QGuiApplication::platformName()));
    QVERIFY2(!qgetenv("TOVIX_WAYLAND_TRACE").isEmpty(), "run by run_sway.sh");
    // The opener Qt starts: records its arguments and environment.
    record_ = stubFolder_.filePath(QStringLiteral("opened"));
    QFile stub(stubFolder_.filePath(QStringLiteral("xdg-open")));
    QVERIFY(stub.open(QIODevice::WriteOnly));
    stub.write("#!/bin/sh\n"
               "printf '%s\\0' \"$@\" > \"" +
               record_.toLocal8Bit() +
               ".args\"\n"
               "env -0 > \"" +
               record_.toLocal8Bit() +
               ".env\"\n"
               "mv \"" +
               record_.toLocal8Bit() + ".args\" \"" + record_.toLocal8Bit() + "\"\n");
    stub.close();
    stub.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("PATH", stubFolder_.path().toLocal8Bit() + ':' + qgetenv("PATH"));

    TApplication::Initialize();
    WindowSet::create();
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QTRY_VERIFY(placed(Form1).id >= 0);
    QVERIFY(WaylandActivation::isOffered());
}

void TestWaylandSway::linkReachesOpenerWithToken_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("click") << false;
    // Typed to find the button, then Enter: wtype's keyboard.
    QTest::newRow("keys") << true;
}

void TestWaylandSway::linkReachesOpenerWithToken()
{
    QFETCH(bool, byKeyboard);
    auto *forum = Form1->findChild<QWidget *>(QStringLiteral("sBitBtn1"));
    if (byKeyboard) {
        QVERIFY(typeKeys({QStringLiteral("фор"), QStringLiteral("-k"), QStringLiteral("Return")}));
    } else {
        QVERIFY(click(forum));
    }
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record_), 10000);

    QFile args(record_);
    QVERIFY(args.open(QIODevice::ReadOnly));
    QCOMPARE(nulSeparated(args.readAll()),
             QStringList{QStringLiteral("http://tovix-cms.ru/forum/")});
    QFile env(record_ + QStringLiteral(".env"));
    QVERIFY(env.open(QIODevice::ReadOnly));
    QStringList received = nulSeparated(env.readAll());
    const QStringList tokens =
        received.filter(QRegularExpression(QStringLiteral("^XDG_ACTIVATION_TOKEN=.")));
    QCOMPARE(tokens.size(), 1);
    // Nothing else differs from the program's own environment, which has no
    // token once the opener is started. The shell sets a few of its own.
    QVERIFY(!qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
    const QRegularExpression shells(QStringLiteral("^(PWD|OLDPWD|SHLVL|_)="));
    received.removeOne(tokens.constFirst());
    received.removeIf([&shells](const QString &entry) { return shells.match(entry).hasMatch(); });
    QStringList own = QProcessEnvironment::systemEnvironment().toStringList();
    own.removeIf([&shells](const QString &entry) { return shells.match(entry).hasMatch(); });
    received.sort();
    own.sort();
    QCOMPARE(received, own);
}

void TestWaylandSway::registeredHandlerStillReceivesLink()
{
    UrlRecorder recorder;
    auto *forum = Form1->findChild<QWidget *>(QStringLiteral("sBitBtn1"));
    QVERIFY(click(forum));
    QTRY_COMPARE(recorder.received, QByteArrayList{"http://tovix-cms.ru/forum/"});
    QTest::qWait(500);
    QVERIFY2(!QFile::exists(record_), "the opener was started besides the handler");
    QVERIFY(!qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
}

void TestWaylandSway::shownWindowComesToFrontInPlace()
{
    auto *showButton = Form1->findChild<QWidget *>(QStringLiteral("sBitBtn37"));
    QVERIFY(click(showButton));
    QTRY_VERIFY(placed(Form2).id >= 0);
    QTRY_VERIFY(placed(Form2).focused);

    // Dragged by its caption to where the main window overlaps it.
    const Placed main = placed(Form1);
    const Placed opened = placed(Form2);
    const QPoint grip(Form2->width() / 3, TForm::BorderWidth + TForm::CaptionHeight / 2);
    const QPoint from = opened.rect.topLeft() + grip;
    const QPoint target(main.rect.right() - 200, main.rect.bottom() - 150);
    const QPoint to = target + grip;
    QStringList drag = QStringList{QStringLiteral("move")} + at(from);
    drag << QStringLiteral("wait") << QStringLiteral("100") << QStringLiteral("press")
         << QStringLiteral("wait") << QStringLiteral("100");
    for (int step = 1; step <= 10; ++step) {
        drag << QStringLiteral("move") << at(from + (to - from) * step / 10);
        drag << QStringLiteral("wait") << QStringLiteral("30");
    }
    drag << QStringLiteral("release");
    QVERIFY(pointer(drag));
    // Where the move ends is the compositor's business; far from where it
    // opened is enough.
    QTRY_VERIFY((placed(Form2).rect.topLeft() - opened.rect.topLeft()).manhattanLength() > 200);
    const Placed dragged = placed(Form2);

    // Covered: a click on the main window's caption brings it over.
    QVERIFY(pointer(QStringList{QStringLiteral("click")} +
                    at(main.rect.topLeft() + QPoint(60, TForm::BorderWidth + 5))));
    QTRY_VERIFY(placed(Form1).focused);
    QTRY_VERIFY(placed(Form1).stacking > placed(Form2).stacking);

    // Its button shows it again: in front, focused, where it was, the same
    // window for the compositor, its toplevel never destroyed.
    const qint64 mark = traceSize();
    QVERIFY(click(showButton));
    QTRY_VERIFY(placed(Form2).focused);
    if (raisesOnActivation())
        QTRY_VERIFY(placed(Form2).stacking > placed(Form1).stacking);
    else
        qInfo("sway 1.7 gives an activated floating window the focus without raising it; "
              "its place in the stack is not checked");
    const Placed back = placed(Form2);
    QCOMPARE(back.id, dragged.id);
    QCOMPARE(back.rect, dragged.rect);
    const QByteArray trace = traceFrom(mark);
    QVERIFY2(trace.contains(".activate("), "Show did not ask for activation");
    QVERIFY2(!destroysToplevel(trace), "Show destroyed the window's toplevel");
    QVERIFY(Form2->isVisible());
}

void TestWaylandSway::openWindowComesBackInPlace_data()
{
    QTest::addColumn<bool>("minimised");
    // sway has no minimising: the window the program minimised stays on
    // screen, and activation must not leave it mapped again afterwards.
    QTest::newRow("minimised by the program, shown by its button") << true;
    // The way a second start hands on the token it was started with.
    QTest::newRow("shown with a token handed in") << false;
}

void TestWaylandSway::openWindowComesBackInPlace()
{
    QFETCH(bool, minimised);
    QVERIFY(Form2->isVisible());
    const Placed before = placed(Form2);
    const Placed main = placed(Form1);
    QVERIFY(pointer(QStringList{QStringLiteral("click")} +
                    at(main.rect.topLeft() + QPoint(60, TForm::BorderWidth + 5))));
    QTRY_VERIFY(placed(Form1).focused);

    const qint64 mark = traceSize();
    QString token;
    if (minimised) {
        Form2->showMinimized();
        QVERIFY(click(Form1->findChild<QWidget *>(QStringLiteral("sBitBtn37"))));
    } else {
        token = WaylandActivation::tokenForLastInput(Form1->windowHandle());
        QVERIFY(!token.isEmpty());
        WaylandShow::show(Form2, token);
    }
    QTRY_VERIFY(placed(Form2).focused);
    // Longer than a minimised window is given to come back before it is
    // mapped again.
    QTest::qWait(1000);
    const Placed back = placed(Form2);
    QCOMPARE(back.id, before.id);
    QCOMPARE(back.rect, before.rect);
    QVERIFY(!(Form2->windowState() & Qt::WindowMinimized));
    const QByteArray trace = traceFrom(mark);
    if (!token.isEmpty())
        QVERIFY2(trace.contains(".activate(\"" + token.toLatin1() + '"'),
                 "the token handed in was not used");
    QVERIFY2(!destroysToplevel(trace), "Show destroyed the window's toplevel");
}

void TestWaylandSway::dragEndsWherePointerEnds_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("caption"); // else the right edge
    QTest::addColumn<int>("steps");
    QTest::addColumn<QRect>("change"); // of x, y, width and height
    for (const int scale : {1, 2}) {
        const QString at = QStringLiteral(" at output scale %1").arg(scale);
        QTest::newRow(qPrintable(QStringLiteral("caption, ten steps") + at))
            << scale << true << 10 << QRect(50, 30, 0, 0);
        QTest::newRow(qPrintable(QStringLiteral("caption, one jump") + at))
            << scale << true << 1 << QRect(50, 30, 0, 0);
        QTest::newRow(qPrintable(QStringLiteral("right edge, ten steps") + at))
            << scale << false << 10 << QRect(0, 0, 50, 0);
        QTest::newRow(qPrintable(QStringLiteral("caption, a click") + at))
            << scale << true << 0 << QRect(0, 0, 0, 0);
    }
}

// The compositor is handed the drag where it began: after a drag of
// (50, 30) the window has moved, or its edge, by just that.
void TestWaylandSway::dragEndsWherePointerEnds()
{
    QFETCH(int, scale);
    QFETCH(bool, caption);
    QFETCH(int, steps);
    QFETCH(QRect, change);
#ifdef __SANITIZE_ADDRESS__
    // A program this slow acks the compositor's last resize step late, and
    // sway 1.7 keeps the step before it: the plain build's run checks this.
    if (!caption)
        QSKIP("the edge resize is checked in the plain build, not under AddressSanitizer");
#endif
    QVERIFY(swaymsg({QStringLiteral("output"), QStringLiteral("HEADLESS-1"),
                     QStringLiteral("scale"), QString::number(scale)}));
    QTRY_COMPARE(Form2->devicePixelRatioF(), qreal(scale));
    Form2->Show();
    QTRY_VERIFY(placed(Form2).focused);
    const qint64 id = placed(Form2).id;
    QVERIFY(swaymsg({QStringLiteral("[con_id=%1]").arg(id), QStringLiteral("move"),
                     QStringLiteral("position"), QStringLiteral("40"), QStringLiteral("60")}));
    QTRY_COMPARE(placed(Form2).rect.topLeft(), QPoint(40, 60));
    QTest::qWait(200);
    const QRect before = placed(Form2).rect;
    const QPoint grip =
        caption ? QPoint(before.width() / 3, TForm::BorderWidth + TForm::CaptionHeight / 2)
                : QPoint(before.width() - 2, before.height() / 2);
    const QPoint from = before.topLeft() + grip;
    const QPoint to = from + QPoint(50, 30);
    // A hand pauses between press and move far longer than the program
    // takes to hand the drag over, even a slow build of it.
    QStringList drag = QStringList{QStringLiteral("move")} + at(from);
    drag << QStringLiteral("wait") << QStringLiteral("100") << QStringLiteral("press")
         << QStringLiteral("wait") << QStringLiteral("500");
    for (int step = 1; step <= steps; ++step) {
        drag << QStringLiteral("move") << at(from + (to - from) * step / steps);
        drag << QStringLiteral("wait") << QStringLiteral("30");
    }
    drag << QStringLiteral("wait") << QStringLiteral("100") << QStringLiteral("release");
    QVERIFY(pointer(drag));
    const QRect wanted(before.x() + change.x(), before.y() + change.y(),
                       before.width() + change.width(), before.height() + change.height());
    if (steps == 0)
        QTest::qWait(500); // nothing is to happen
    QTRY_COMPARE(placed(Form2).rect, wanted);
    // Put back as it was, for the rows after this one.
    if (change.width()) {
        Form2->resize(Form2->width() - change.width(), Form2->height());
        QTRY_COMPARE(placed(Form2).rect.size(), before.size());
    }
    if (scale != 1)
        QVERIFY(swaymsg({QStringLiteral("output"), QStringLiteral("HEADLESS-1"),
                         QStringLiteral("scale"), QStringLiteral("1")}));
}

void TestWaylandSway::openedWindowDrawnActive_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<QStringList>("keys"); // none: a click on the button
    QTest::addColumn<int>("tries");
    const QStringList found{QStringLiteral("наш"), QStringLiteral("-k"), QStringLiteral("Return")};
    for (const int scale : {1, 2}) {
        const QString at = QStringLiteral(" at output scale %1").arg(scale);
        QTest::newRow(qPrintable(QStringLiteral("typed to find, then Enter") + at))
            << scale << found << 3;
        QTest::newRow(qPrintable(QStringLiteral("Enter on the focused button") + at))
            << scale << QStringList{QStringLiteral("-k"), QStringLiteral("Return")} << 2;
        QTest::newRow(qPrintable(QStringLiteral("space on the focused button") + at))
            << scale << QStringList{QStringLiteral("-k"), QStringLiteral("space")} << 2;
        QTest::newRow(qPrintable(QStringLiteral("a click on the button") + at))
            << scale << QStringList() << 2;
    }
}

// The window the compositor gives the focus is drawn active, with the focus
// ring on its control, after the keys that opened it (and their keyboard)
// are gone; and so is the main window when the window's Escape closes it.
void TestWaylandSway::openedWindowDrawnActive()
{
    QFETCH(int, scale);
    QFETCH(QStringList, keys);
    QFETCH(int, tries);
    QVERIFY(swaymsg({QStringLiteral("output"), QStringLiteral("HEADLESS-1"),
                     QStringLiteral("scale"), QString::number(scale)}));
    QTRY_COMPARE(Form1->devicePixelRatioF(), qreal(scale));
    // All of it on the output, which a scale of 2 makes half as large.
    QVERIFY(swaymsg({QStringLiteral("[con_id=%1]").arg(placed(Form1).id), QStringLiteral("move"),
                     QStringLiteral("position"), QStringLiteral("10"), QStringLiteral("10")}));
    QTRY_COMPARE(placed(Form1).rect.topLeft(), QPoint(10, 10));
    auto *button = Form1->findChild<QWidget *>(QStringLiteral("sBitBtn37"));
    Form2->close();
    QVERIFY(pointer(QStringList{QStringLiteral("click")} +
                    at(placed(Form1).rect.topLeft() + QPoint(60, TForm::BorderWidth + 5))));
    QTRY_VERIFY(placed(Form1).focused);
    for (int attempt = 0; attempt < tries; ++attempt) {
        button->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(Form1->isActiveWindow());
        if (keys.isEmpty())
            QVERIFY(click(button));
        else
            QVERIFY(typeKeys(keys));
        QTRY_VERIFY(placed(Form2).focused);
        QTest::qWait(300); // the program has had what the compositor sent
        QTRY_VERIFY2(Form2->isActiveWindow(), "the focused window is not active for Qt");
        QString fault;
        QTRY_VERIFY2((fault = drawnInactive(screenshot(), Form2, scale)).isEmpty(),
                     qPrintable(QStringLiteral("try %1: %2").arg(attempt + 1).arg(fault)));

        QVERIFY(typeKeys({QStringLiteral("-k"), QStringLiteral("Escape")}));
        QTRY_VERIFY(!Form2->isVisible());
        QTRY_VERIFY(placed(Form1).focused);
        QTest::qWait(300);
        QTRY_VERIFY2(Form1->isActiveWindow(), "the main window is not active for Qt");
        QCOMPARE(Form1->focusWidget(), button);
        QTRY_VERIFY2((fault = drawnInactive(screenshot(), Form1, scale)).isEmpty(),
                     qPrintable(QStringLiteral("try %1, back: %2").arg(attempt + 1).arg(fault)));
    }
    if (scale != 1)
        QVERIFY(swaymsg({QStringLiteral("output"), QStringLiteral("HEADLESS-1"),
                         QStringLiteral("scale"), QStringLiteral("1")}));
}

QTEST_MAIN(TestWaylandSway)
#include "tst_waylandsway.moc"

/*
 * Drives the program's real windows with Show(), close() and simulated mouse events, and checks
 * their geometry, visibility and lifetime. The windows are created once in initTestCase and shared
 * by the tests through the Form pointers, so a test inherits the state the earlier ones left. Qt
 * Test runs the slots in the order they are declared, and several tests depend on that order: the
 * first needs nothing visible, the second needs windows not yet built, and the last destroys them
 * all. Results the window system delivers later are awaited with the qWait and QTRY helpers.
 */
#include "LauncherTestCase.h"

#include "app/WindowSet.h"
#include "forms/TApplication.h"
#include "forms/TLabel.h"
#include "info/SiteButtonSnippet.h"
#include "info/Unit10.h"
#include "info/Unit2.h"
#include "info/Unit3.h"
#include "info/Unit4.h"
#include "info/Unit5.h"
#include "info/Unit6.h"
#include "info/Unit7.h"
#include "info/Unit8.h"
#include "info/Unit9.h"
#include "launcher/LinkTable.h"
#include "launcher/Unit1.h"
#include "skin/TCaptionBar.h"

#include "AllForms.h"

#include <QtTest>

#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Counts top-level widgets of any class, not just the forms, so a stray popup or helper window
// would show up too.
QList<QWidget *> visibleWindows()
{
    QList<QWidget *> visible;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            visible << w;
    }
    return visible;
}

} // namespace

// The ten windows of the program: created once, placed where they were
// designed, shown without copies, hidden rather than destroyed.
class TestWindowSet : public LauncherTestCase
{
    Q_OBJECT

private slots:
    void initTestCase() { createWindows(); }

    void startShowsOnlyTheMainWindow();
    // Has to stay ahead of the tests that open the other windows: a client area, once built,
    // remains after the window is closed.
    void hiddenWindowsAreBuiltWhenFirstShown();
    void tenWindowsOneEach();
    void labelsHaveFinalGeometryWhenWindowAppears();
    void windowDesign_data();
    void windowDesign();
    void showTwiceKeepsOneCopyInFront();
    void showRestoresMinimisedWindow();
    void closedWindowComesBackAsItWas();
    void borderResizesAndCaptionMoves();
    void tinyWindowResizesFromTheNearerEdge();
    void clickOnFrameMovesNothing_data();
    void clickOnFrameMovesNothing();
    void captionDoubleClickMaximises();
    void closingMainWindowEndsTheProgram();
    void destroyClearsReferences();
};

void TestWindowSet::startShowsOnlyTheMainWindow()
{
    // Creating the windows must not show any of them; that is left to Run().
    QVERIFY(visibleWindows().isEmpty());
    QList<QWidget *> visibleDuringRun;
    // Queued before the loop starts, so it fires inside Run(), when the main window must already
    // be up. Without the quit() in it, Run() would not return.
    QTimer::singleShot(0, qApp, [&] {
        visibleDuringRun = visibleWindows();
        QCoreApplication::quit();
    });
    QCOMPARE(TApplication::Run(), 0);
    QCOMPARE(visibleDuringRun, QList<QWidget *>{Form1});
    QCOMPARE(TApplication::MainForm(), Form1);
}

// A window nobody opened costs the start nothing but its frame: its
// controls come with its first showing, with the snippet in its box.
void TestWindowSet::hiddenWindowsAreBuiltWhenFirstShown()
{
    QVERIFY(Form1->clientArea());
    // mid(1) leaves out Form1, which the previous test has already shown and thereby built.
    for (TForm *form : allForms().mid(1)) {
        QVERIFY2(!form->clientArea(), qPrintable(form->objectName()));
        // The caption comes with the controls, so an empty title is a second sign that the window
        // is not built.
        QVERIFY2(form->windowTitle().isEmpty(), qPrintable(form->objectName()));
    }
    Form2->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    QVERIFY(Form2->clientArea());
    QCOMPARE(Form2->frameGeometry(), QRect(378, 144, 361, 115));
    auto *memo = Form2->findChild<QPlainTextEdit *>(QStringLiteral("sMemo1"));
    QVERIFY(memo);
    // Compared with a freshly built snippet, so the test follows changes to the snippet's wording.
    QCOMPARE(memo->toPlainText(), SiteButtonSnippet::build(QString::fromLatin1(SiteAddress)));
    Form2->close();
    // Showing one window must not build the others; Form3 stands for them here.
    QVERIFY(!Form3->clientArea());
}

void TestWindowSet::tenWindowsOneEach()
{
    const QList<TForm *> forms = allForms();
    // A set drops repeated pointers, so ten entries mean ten different values. One of them could
    // still be null, which the loop below rules out.
    QCOMPARE(QSet<TForm *>(forms.begin(), forms.end()).size(), 10);
    for (TForm *form : forms)
        QVERIFY(form);

    // Asks the application instead of the Form pointers: a second instance of a class would add
    // its name again and make the lists differ.
    QStringList classes;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<TForm *>(w))
            classes << QString::fromLatin1(w->metaObject()->className());
    }
    classes.sort();
    QStringList expected;
    for (int n = 1; n <= 10; ++n)
        expected << QStringLiteral("TForm%1").arg(n);
    // Text order puts TForm10 between TForm1 and TForm2, so the expected names need the same sort
    // as the found ones.
    expected.sort();
    QCOMPARE(classes, expected);
}

void TestWindowSet::windowDesign_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("caption");
    // The outer rectangle of the window, frame included: x, y, width, height on the screen.
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("Form1") << 1 << "CMS Tovix" << QRect(333, 104, 585, 497);
    QTest::newRow("Form2") << 2 << "Наша кнопка" << QRect(378, 144, 361, 115);
    QTest::newRow("Form3") << 3 << "Что такое Tovix?" << QRect(210, 2, 806, 830);
    QTest::newRow("Form4") << 4 << "Безопасность" << QRect(222, 114, 729, 190);
    QTest::newRow("Form5") << 5 << "Скорость" << QRect(222, 114, 727, 97);
    QTest::newRow("Form6") << 6 << "Управление" << QRect(222, 114, 756, 137);
    QTest::newRow("Form7") << 7 << "Высокие технологии" << QRect(222, 114, 781, 141);
    QTest::newRow("Form8") << 8 << "Темизация" << QRect(222, 114, 690, 99);
    QTest::newRow("Form9") << 9 << "Поисковая оптимизация" << QRect(222, 114, 633, 101);
    QTest::newRow("Form10") << 10 << "ЛИЦЕНЗИОННОЕ СОГЛАШЕНИЕ" << QRect(91, 82, 1051, 432);
}

void TestWindowSet::windowDesign()
{
    QFETCH(int, number);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);

    TForm *form = allForms().at(number - 1);
    // Read before Show(), although the title is set only when a window is built. This works
    // because labelsHaveFinalGeometryWhenWindowAppears runs earlier and has shown Form2 to Form10.
    QCOMPARE(form->windowTitle(), caption);
    QCOMPARE(form->captionBar()->caption(), caption);
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // The tests that move or resize windows come later in the order, since a closed window keeps
    // its changed geometry.
    QCOMPARE(form->frameGeometry(), geometry);

    // Frame: 4 pixels of border all round and a 22-pixel caption bar.
    QCOMPARE(form->clientArea()->geometry(),
             QRect(4, 26, geometry.width() - 8, geometry.height() - 30));
    // Form2 is 361 by 115, so its caption bar is 353 wide. Its client area starts at 26 and is 85
    // high, ending at 111 and leaving the 4 pixels of the lower border.
    QCOMPARE(form->captionBar()->geometry(), QRect(4, 4, geometry.width() - 8, 22));
    // Only direct children have their geometry in the client area's coordinates; deeper ones are
    // placed relative to their own parent.
    for (QWidget *control : form->clientArea()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        QVERIFY2(form->clientArea()->rect().contains(control->geometry()),
                 qPrintable(control->objectName()));
    // Closing the main window ends the program, and later tests expect it to be still visible.
    if (form != Form1)
        form->close();
}

void TestWindowSet::showTwiceKeepsOneCopyInFront()
{
    Form1->Show();
    Form3->Show();
    Form3->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form3));
    QCOMPARE(QApplication::activeWindow(), Form3);
    int copies = 0;
    // The condition adds 1 for each visible TForm3, so a second copy would make the sum 2.
    for (QWidget *w : QApplication::topLevelWidgets())
        copies += qobject_cast<TForm3 *>(w) && w->isVisible();
    QCOMPARE(copies, 1);

    // A window behind another one comes back to the front.
    Form4->Show();
    // Waiting until Form4 is active makes sure that Form3 really has to take the front back
    // afterwards.
    QVERIFY(QTest::qWaitForWindowActive(Form4));
    Form3->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form3));
    QVERIFY(Form4->isVisible());
    Form3->close();
    Form4->close();
}

void TestWindowSet::showRestoresMinimisedWindow()
{
    Form5->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form5));
    Form5->showMinimized();
    // The window system may report the minimised state later, so it is polled. After the next
    // Show() it must be gone at once, without waiting.
    QTRY_VERIFY(Form5->isMinimized());
    Form5->Show();
    QVERIFY(!Form5->isMinimized());
    QVERIFY(Form5->isVisible());
    Form5->close();
}

void TestWindowSet::closedWindowComesBackAsItWas()
{
    Form10->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form10));
    // Smaller than the designed 1051 by 432 in both directions, which is what brings up the
    // scrolling checked below.
    const QRect moved(150, 120, 900, 400);
    Form10->setGeometry(moved);
    Form10->close();
    QVERIFY(!Form10->isVisible());
    QVERIFY(Form10 == qobject_cast<TForm10 *>(Form10)); // still alive, not deleted
    // Closing a secondary window must leave the main one alone.
    QVERIFY(Form1->isVisible());

    Form10->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form10));
    QCOMPARE(Form10->geometry(), moved);
    // Smaller than designed, the client area scrolls inside the frame: up
    // and down only, its text wrapped to the width that is left.
    QScrollArea *scroller = Form10->clientScroller();
    QVERIFY(scroller);
    // The frame keeps its thickness: 900 - 8 = 892 wide and 400 - 30 = 370 high.
    QCOMPARE(scroller->geometry(), QRect(4, 26, 892, 370));
    QVERIFY(scroller->verticalScrollBar()->isVisible());
    QVERIFY(!scroller->horizontalScrollBar()->isVisible());
    QCOMPARE(Form10->clientArea()->width(), scroller->viewport()->width());
    // 402 is the designed client height, 432 - 30. Text wrapped to a narrower width needs more
    // lines, so the content has to grow beyond it.
    QVERIFY(Form10->clientArea()->height() > 402);
    Form10->close();
}

void TestWindowSet::borderResizesAndCaptionMoves()
{
    Form9->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form9));
    const QRect before = Form9->geometry();

    // Right border, dragged 40 pixels to the right.
    const QPoint onBorder(before.width() - 2, before.height() / 2);
    // The press lies 2 pixels inside the right edge, within the 4-pixel border. The events go to
    // the form itself because the border belongs to it and not to a child.
    QTest::mousePress(Form9, Qt::LeftButton, Qt::NoModifier, onBorder);
    QTest::mouseMove(Form9, onBorder + QPoint(40, 0));
    QTest::mouseRelease(Form9, Qt::LeftButton, Qt::NoModifier, onBorder + QPoint(40, 0));
    // Only the right edge moves; the other three must stay where they were. The new size may
    // arrive a little later, hence the retry.
    QTRY_COMPARE(Form9->geometry(), before.adjusted(0, 0, 40, 0));
    // The client area follows the window: 633 + 40 - 8 = 665 for a window still at its designed
    // width.
    QCOMPARE(Form9->clientArea()->width(), before.width() + 40 - 8);

    // The caption, dragged 30 pixels down and 20 to the left.
    TCaptionBar *caption = Form9->captionBar();
    const QPoint grip(60, 10);
    const QRect sized = Form9->geometry();
    // Sent to the caption bar, so the positions are in its coordinates. The single step of 20 and
    // 30 pixels is meant to count as a drag, unlike the short travel in clickOnFrameMovesNothing.
    QTest::mousePress(caption, Qt::LeftButton, Qt::NoModifier, grip);
    QTest::mouseMove(caption, grip + QPoint(-20, 30));
    QTest::mouseRelease(caption, Qt::LeftButton, Qt::NoModifier, grip + QPoint(-20, 30));
    QTRY_COMPARE(Form9->geometry(), sized.translated(-20, 30));
    QCOMPARE(Form9->size(), sized.size());
    Form9->close();
}

namespace {

// At a window's first paint, notes the labels that are not yet their size.
class FirstPaintChecker : public QObject
{
public:
    explicit FirstPaintChecker(QWidget *window) : window_(window)
    {
        // Qt drops the filter when the checker is destroyed, so a checker on the stack may go
        // before the window it watches.
        window->installEventFilter(this);
    }
    // Set at the first paint seen and not reset, so later repaints, when sizes may have settled,
    // are not examined.
    bool painted = false;
    QStringList unsized;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == window_ && event->type() == QEvent::Paint && !painted) {
            painted = true;
            for (TLabel *label : window_->findChildren<TLabel *>()) {
                // An empty label may well match its size hint, so a label without text is noted as
                // unfinished too.
                if (label->size() != label->sizeHint() || label->text().isEmpty())
                    unsized << label->objectName();
            }
        }
        // False passes the event on; true would swallow the paint and leave the window undrawn.
        return false;
    }

private:
    QWidget *window_;
};

} // namespace

void TestWindowSet::labelsHaveFinalGeometryWhenWindowAppears()
{
    // Labels are laid out when their window is first shown, never later.
    int labels = 0;
    // Form1 is left out because it was shown by the first test and is still open.
    for (TForm *form : allForms().mid(1)) {
        QVERIFY(!form->isVisible());
        // Installed before Show(), or the first paint could slip by. Form2 has been open once
        // before, so what is caught for it is the first paint of its second showing.
        FirstPaintChecker checker(form);
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // A window can be reported as exposed before its paint event has been handled.
        QTRY_VERIFY(checker.painted);
        QVERIFY2(checker.unsized.isEmpty(), qPrintable(checker.unsized.join(QLatin1Char(' '))));
        labels += int(form->findChildren<TLabel *>().size());
        form->close();
    }
    // The sum over the nine secondary windows, nested labels included. It proves that the size
    // check had labels to look at, and it has to be changed when a label is added or removed.
    QCOMPARE(labels, 36);
}

void TestWindowSet::tinyWindowResizesFromTheNearerEdge()
{
    // Shrunk to its minimum, a window is smaller than two corner grips; a
    // corner still resizes from that corner alone.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("startSystemResize")));
    Form9->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form9));
    // Sets the position as well, because borderResizesAndCaptionMoves left the window elsewhere
    // and closing keeps the geometry.
    Form9->setGeometry(QRect(QPoint(222, 114), Form9->minimumSize()));
    const QRect before = Form9->geometry();
    const QPoint corner(before.width() - 2, before.height() - 2);
    QTest::mousePress(Form9, Qt::LeftButton, Qt::NoModifier, corner);
    // Two steps show that the distance is taken from the press point: the result must be 30 by 20,
    // not the sum of both moves, 45 by 30.
    QTest::mouseMove(Form9, corner + QPoint(15, 10));
    QTest::mouseMove(Form9, corner + QPoint(30, 20));
    QTest::mouseRelease(Form9, Qt::LeftButton, Qt::NoModifier, corner + QPoint(30, 20));
    // Only the right and bottom edges may move, though at this size the opposite corner is close
    // to the pointer as well.
    QTRY_COMPARE(Form9->geometry(), before.adjusted(0, 0, 30, 20));
    // Puts the designed size and place back for the tests that follow, since a closed window keeps
    // what it had.
    Form9->setGeometry(QRect(222, 114, 633, 101));
    Form9->close();
}

void TestWindowSet::clickOnFrameMovesNothing_data()
{
    QTest::addColumn<bool>("onCaption");
    QTest::addColumn<QPoint>("grip");
    QTest::newRow("caption") << true << QPoint(60, 10);
    // Grips are local to a 633 by 101 window, the size the test sets: 631 lies within the right
    // border, and 1,99 in the lower left corner.
    QTest::newRow("right border") << false << QPoint(633 - 2, 50);
    QTest::newRow("bottom-left corner") << false << QPoint(1, 101 - 2);
}

void TestWindowSet::clickOnFrameMovesNothing()
{
    // A click, or a press that travels less than the drag distance, is not a
    // move or a resize: the window neither follows the pointer while the
    // button is held nor after it is released.
    QFETCH(bool, onCaption);
    QFETCH(QPoint, grip);
    Form9->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form9));
    Form9->setGeometry(QRect(222, 114, 633, 101)); // as designed, frameless
    const QRect before = Form9->geometry();
    // The cast gives both branches of the conditional one common pointer type.
    QWidget *target = onCaption ? static_cast<QWidget *>(Form9->captionBar()) : Form9;
    // Well short of a drag: a start distance of 10 gives 10 / 2 - 1 = 4 pixels.
    const QPoint below(QApplication::startDragDistance() / 2 - 1, 0);

    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, grip);
    QTest::mouseMove(target, grip + below);
    // Lets a queued move or resize take effect before the comparison. A retrying compare would be
    // no use here, because it succeeds at once while nothing has happened yet.
    QCoreApplication::processEvents();
    QCOMPARE(Form9->geometry(), before);
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, grip + below);

    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, grip);
    // No button is held now, and the travel is long. A drag still pending from the click would
    // make the window follow the pointer here.
    QTest::mouseMove(target, grip + QPoint(45, 35));
    QCoreApplication::processEvents();
    QCOMPARE(Form9->geometry(), before);
    Form9->close();
}

void TestWindowSet::captionDoubleClickMaximises()
{
    Form8->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form8));
    TCaptionBar *caption = Form8->captionBar();
    QTest::mouseDClick(caption, Qt::LeftButton, Qt::NoModifier, QPoint(60, 10));
    QTRY_VERIFY(Form8->isMaximized());
    // The second double click has to undo the first. The grip is relative to the caption bar, so
    // the same point serves at both window sizes.
    QTest::mouseDClick(caption, Qt::LeftButton, Qt::NoModifier, QPoint(60, 10));
    QTRY_VERIFY(!Form8->isMaximized());
    Form8->close();
}

void TestWindowSet::closingMainWindowEndsTheProgram()
{
    // Left open on purpose: closing the main window must end the loop even while other windows are
    // visible, whereas Qt by default waits for the last one.
    Form3->Show();
    Form5->Show();
    bool loopEndedByItself = true;
    // Queued so that the close happens inside exec(); closing before the loop runs would not test
    // that it ends.
    QTimer::singleShot(0, Form1, [] { Form1->close(); });
    // Only fires if closing the main window failed to end the loop.
    QTimer::singleShot(10000, qApp, [&] {
        loopEndedByItself = false;
        QCoreApplication::exit(1);
    });
    // The timer above exits with 1, so a loop that had to be stopped by it already fails here.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(loopEndedByItself);
}

void TestWindowSet::destroyClearsReferences()
{
    // A QPointer turns null when its object is deleted, which shows that the windows are really
    // gone and not just that the Form pointers were cleared.
    QPointer<TForm> main = Form1;
    QPointer<TForm> overview = Form3;
    // Must remain in the last test, as there are no windows to work with afterwards.
    WindowSet::destroy();
    QVERIFY(main.isNull());
    QVERIFY(overview.isNull());
    // allForms() is called again after the destruction to read the current pointers; a list taken
    // earlier would still hold the old addresses.
    for (TForm *form : allForms())
        QVERIFY(!form);
    // The application must let go of its main form too, or it would keep a pointer to a deleted
    // window.
    QCOMPARE(TApplication::MainForm(), nullptr);
}

QTEST_MAIN(TestWindowSet)
#include "tst_windowset.moc"

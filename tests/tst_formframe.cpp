/*
 * Drives one shared form with simulated mouse input and checks how its frame answers. Two tables
 * cover what a point on the window grabs and which sides follow a drag; the remaining slots cover
 * the maximised state, the caption buttons and a fixed-size dialog. The form is created once and
 * kept for the whole run. Every slot relies on cleanup() having put it back to the same normal
 * geometry, because the table positions are worked out for that size.
 */
#include "LauncherTestCase.h"

#include "forms/FormFrame.h"
#include "forms/TForm.h"
#include "skin/TCaptionBar.h"
#include "skin/TCaptionButton.h"

#include <QtTest>

namespace {

// In window coordinates this spans 0 to 399 across and 0 to 199 down, the ranges used by the
// tables below. On screen, right() is 499 and bottom() is 299, since QRect counts the last pixel
// as inside.
const QRect placed(100, 100, 400, 200);

} // namespace

// A form's own frame: where a press grabs, how a drag follows the pointer
// where the frame moves the window itself (offscreen there is no window
// system to hand it to), and maximising from the caption.
class TestFormFrame : public LauncherTestCase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void pressGrabs_data();
    void pressGrabs();
    void dragKeepsItsGrip_data();
    void dragKeepsItsGrip();
    void maximisedWindowIsNeitherMovedNorResized();
    void captionButtonsReportToTheFrame();
    void dialogKeepsItsSize();

private:
    // Created in initTestCase() and used by the slots after it.
    TForm *form_ = nullptr;
};

void TestFormFrame::initTestCase()
{
    startApplication();
    form_ = new TForm;
    form_->setGeometry(placed);
    form_->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
}

// Qt Test runs this after each data row too, so a drag that moved or resized the form does not
// shift the start of the next one.
void TestFormFrame::cleanup()
{
    // The maximised or minimised state is left first, so that the geometry is set on a normal
    // window.
    form_->showNormal();
    form_->setGeometry(placed);
}

void TestFormFrame::pressGrabs_data()
{
    QTest::addColumn<QPoint>("position");
    // Holds Qt::Edge bits as an int: a corner is two bits combined, and 0 means that no edge is
    // grabbed.
    QTest::addColumn<int>("edges");
    QTest::addColumn<bool>("caption");

    const int l = Qt::LeftEdge, r = Qt::RightEdge, t = Qt::TopEdge, b = Qt::BottomEdge;
    QTest::newRow("left border") << QPoint(0, 100) << l << false;
    // The border is four pixels wide: 3 still grabs the edge, while 4 already belongs to the
    // caption or the client area.
    QTest::newRow("left border, inner pixel") << QPoint(3, 100) << l << false;
    QTest::newRow("right border") << QPoint(399, 100) << r << false;
    QTest::newRow("top border") << QPoint(200, 1) << t << false;
    QTest::newRow("bottom border") << QPoint(200, 198) << b << false;
    QTest::newRow("top-left corner") << QPoint(1, 1) << (t | l) << false;
    // Along the border, the corner reaches sixteen pixels: x = 15 gives top and left together, x =
    // 16 in the row below gives the top alone.
    QTest::newRow("corner grip along the top") << QPoint(15, 2) << (t | l) << false;
    // Counted from the far end, the reach is the same: y = 185 is among the last sixteen rows, 184
    // to 199.
    QTest::newRow("corner grip along the side") << QPoint(398, 185) << (b | r) << false;
    QTest::newRow("past the corner grip") << QPoint(16, 2) << t << false;
    QTest::newRow("caption") << QPoint(200, 10) << 0 << true;
    QTest::newRow("caption's first pixel") << QPoint(4, 4) << 0 << true;
    // The caption covers rows 4 to 25, and the client area starts at row 26.
    QTest::newRow("caption's last row") << QPoint(200, 25) << 0 << true;
    QTest::newRow("client area") << QPoint(200, 26) << 0 << false;
    QTest::newRow("client area's corner") << QPoint(4, 195) << 0 << false;
}

void TestFormFrame::pressGrabs()
{
    QFETCH(QPoint, position);
    QFETCH(int, edges);
    QFETCH(bool, caption);
    QCOMPARE(int(form_->frame()->edgesAt(position)), edges);
    QCOMPARE(form_->frame()->isOnCaption(position), caption);
}

void TestFormFrame::dragKeepsItsGrip_data()
{
    QTest::addColumn<QPoint>("grip");
    // Which of left, top, right and bottom follow the pointer.
    QTest::addColumn<QList<bool>>("follow");

    // When all four sides follow, the window moves and keeps its size. With fewer, the sides that
    // stay put make it a resize.
    QTest::newRow("caption") << QPoint(200, 12) << QList<bool>{true, true, true, true};
    QTest::newRow("left") << QPoint(1, 100) << QList<bool>{true, false, false, false};
    QTest::newRow("top") << QPoint(200, 1) << QList<bool>{false, true, false, false};
    QTest::newRow("right") << QPoint(398, 100) << QList<bool>{false, false, true, false};
    QTest::newRow("bottom") << QPoint(200, 198) << QList<bool>{false, false, false, true};
    QTest::newRow("bottom-left corner") << QPoint(1, 198) << QList<bool>{true, false, false, true};
}

void TestFormFrame::dragKeepsItsGrip()
{
    QFETCH(QPoint, grip);
    QFETCH(QList<bool>, follow);

    // Each step is measured against this starting rectangle, not the previous step, so an error
    // cannot build up or cancel out unseen.
    const QRect before = form_->geometry();
    // Kept in screen coordinates, because the window moves under the pointer and local coordinates
    // would shift with it.
    const QPoint pressed = form_->mapToGlobal(grip);
    // Presses on the caption reach the caption bar first.
    QWidget *target = form_->childAt(grip) ? form_->childAt(grip) : form_;
    // Guards the choice of target: the caption bar must receive the press exactly when the frame
    // counts the grip as caption.
    QCOMPARE(target == form_->captionBar(), form_->frame()->isOnCaption(grip));
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, target->mapFromGlobal(pressed));

    // The first step is short of the drag distance; from the second on the
    // pointer drags, and the window follows it back as well.
    const QList<QPoint> steps{{3, 2}, {12, 7}, {25, 15}, {50, 30}, {-40, -20}};
    // The first step is 3 + 2 = 5 pixels long. If the drag distance were that small, the window
    // would already move and the expectation below would be wrong.
    QVERIFY(steps.constFirst().manhattanLength() < QApplication::startDragDistance());
    for (const QPoint &step : steps) {
        // The position is mapped again at each step, since the target may have moved with the
        // window since the last one.
        QTest::mouseMove(target, target->mapFromGlobal(pressed + step));
        // Once dragging, the window follows the whole offset from the press, with nothing deducted
        // for the drag distance. With the left grip, step (50, 30) takes the left side from 100 to
        // 150 while the right stays at 499; step (-40, -20) then takes it to 60.
        const QPoint expected = step == steps.constFirst() ? QPoint() : step;
        const QRect g = form_->geometry();
        const QString where = QStringLiteral("after (%1, %2): %3, %4 %5x%6")
                                  .arg(step.x())
                                  .arg(step.y())
                                  .arg(g.x())
                                  .arg(g.y())
                                  .arg(g.width())
                                  .arg(g.height());
        QVERIFY2(g.left() == before.left() + (follow[0] ? expected.x() : 0), qPrintable(where));
        QVERIFY2(g.top() == before.top() + (follow[1] ? expected.y() : 0), qPrintable(where));
        QVERIFY2(g.right() == before.right() + (follow[2] ? expected.x() : 0), qPrintable(where));
        QVERIFY2(g.bottom() == before.bottom() + (follow[3] ? expected.y() : 0), qPrintable(where));
    }
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier,
                        target->mapFromGlobal(pressed + steps.constLast()));
    // Released, the window stays where the drag left it.
    const QRect left = form_->geometry();
    // With no button held, a move must not carry the drag on.
    QTest::mouseMove(form_, QPoint(200, 100));
    QCOMPARE(form_->geometry(), left);
}

void TestFormFrame::maximisedWindowIsNeitherMovedNorResized()
{
    form_->showMaximized();
    QTRY_VERIFY(form_->isMaximized());
    const QRect maximised = form_->geometry();
    // The same point grabs the left edge in the normal state, as the first row of
    // pressGrabs_data() shows.
    QCOMPARE(int(form_->frame()->edgesAt(QPoint(0, 100))), 0);
    TCaptionBar *caption = form_->captionBar();
    // The pointer travels 60 across and 40 down, a move that would drag a normal window.
    QTest::mousePress(caption, Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
    QTest::mouseMove(caption, QPoint(160, 50));
    QTest::mouseRelease(caption, Qt::LeftButton, Qt::NoModifier, QPoint(160, 50));
    QCOMPARE(form_->geometry(), maximised);
    // A double click on the caption restores it.
    QTest::mouseDClick(caption, Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
    QTRY_VERIFY(!form_->isMaximized());
    QTRY_COMPARE(form_->geometry(), placed);
}

void TestFormFrame::captionButtonsReportToTheFrame()
{
    TCaptionBar *caption = form_->captionBar();
    TCaptionButton *maximize = caption->maximizeButton();
    // The symbol names what the next click will do, not the present state, so it reads "restore"
    // while maximised.
    QCOMPARE(maximize->symbol(), QStringLiteral("maximize"));
    QTest::mouseClick(maximize, Qt::LeftButton);
    QTRY_VERIFY(form_->isMaximized());
    QCOMPARE(maximize->symbol(), QStringLiteral("restore"));
    QTest::mouseClick(maximize, Qt::LeftButton);
    QTRY_VERIFY(!form_->isMaximized());
    QCOMPARE(maximize->symbol(), QStringLiteral("maximize"));

    QTest::mouseClick(caption->minimizeButton(), Qt::LeftButton);
    QTRY_VERIFY(form_->isMinimized());
    form_->Show();
    QTRY_VERIFY(!form_->isMinimized());

    // The spy has to exist before the click to catch the signal. Exactly one emission is expected.
    QSignalSpy closed(form_, &TForm::closed);
    QTest::mouseClick(caption->closeButton(), Qt::LeftButton);
    QCOMPARE(closed.size(), 1);
    QVERIFY(!form_->isVisible());
    // The form is only hidden by closing and is still needed, so it is shown again for the slots
    // that follow.
    form_->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
}

void TestFormFrame::dialogKeepsItsSize()
{
    // Lives on the stack with form_ as its parent, so it is destroyed at the end of this slot,
    // before the parent.
    TForm dialog(form_, Qt::Dialog);
    dialog.setFixedSize(300, 120);
    dialog.Show();
    // A child counts as visible only while its window is shown. Without this wait, the two hidden
    // buttons would prove nothing.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!dialog.frame()->canMaximize());
    QVERIFY(!dialog.captionBar()->maximizeButton()->isVisible());
    QVERIFY(!dialog.captionBar()->minimizeButton()->isVisible());
    QVERIFY(dialog.captionBar()->closeButton()->isVisible());
    // Halfway down the left side, where a resizable form would report the left edge.
    QCOMPARE(int(dialog.frame()->edgesAt(QPoint(0, 60))), 0);
    QTest::mouseDClick(dialog.captionBar(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 10));
    // Gives a change of state the chance to arrive. Polling would not help here, since a check
    // that nothing happened succeeds at once.
    QCoreApplication::processEvents();
    QVERIFY(!dialog.isMaximized());
    QCOMPARE(dialog.size(), QSize(300, 120));
}

QTEST_MAIN(TestFormFrame)
#include "tst_formframe.moc"

#include "LauncherTestCase.h"

#include "info/Unit10.h"
#include "info/Unit2.h"
#include "info/Unit3.h"
#include "info/Unit4.h"
#include "info/Unit5.h"
#include "info/Unit6.h"
#include "info/Unit7.h"
#include "info/Unit8.h"
#include "info/Unit9.h"
#include "launcher/Unit1.h"

#include "AllForms.h"

#include <QtTest>

#include <QScreen>
#include <QScrollArea>

// Run on small screens (see CMakeLists.txt): every window opens inside the
// screen's available area, at its designed place when it fits, and every
// control can be reached.
class TestSmallScreens : public LauncherTestCase
{
    Q_OBJECT

private slots:
    void initTestCase() { createWindows(); }
    void windowFitsTheScreen_data();
    void windowFitsTheScreen();
};

void TestSmallScreens::windowFitsTheScreen_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QRect>("designed");
    QTest::newRow("Form1") << 1 << QRect(333, 104, 585, 497);
    QTest::newRow("Form2") << 2 << QRect(378, 144, 361, 115);
    QTest::newRow("Form3") << 3 << QRect(210, 2, 806, 830);
    QTest::newRow("Form4") << 4 << QRect(222, 114, 729, 190);
    QTest::newRow("Form7") << 7 << QRect(222, 114, 781, 141);
    QTest::newRow("Form10") << 10 << QRect(91, 82, 1051, 432);
}

void TestSmallScreens::windowFitsTheScreen()
{
    QFETCH(int, number);
    QFETCH(QRect, designed);
    TForm *form = allForms().at(number - 1);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const QRect placed = form->frameGeometry();

    QVERIFY2(area.contains(placed),
             qPrintable(QStringLiteral("%1 outside %2")
                            .arg(QVariant(placed).toString(), QVariant(area).toString())));
    if (area.contains(designed)) {
        QCOMPARE(placed, designed);
        QVERIFY(!form->clientScroller());
    } else if (designed.width() <= area.width() && designed.height() <= area.height()) {
        // Moved just enough: one edge on the area's edge, the size kept.
        QCOMPARE(placed.size(), designed.size());
        QVERIFY(placed.right() == area.right() || placed.bottom() == area.bottom() ||
                placed.left() == area.left() || placed.top() == area.top());
        QVERIFY(!form->clientScroller());
    } else {
        QCOMPARE(placed.size(), designed.size().boundedTo(area.size()));
        QVERIFY(form->clientScroller());
    }

    // Every control can be brought into view inside the window.
    for (QWidget *control :
         form->clientArea()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (QScrollArea *scroller = form->clientScroller()) {
            scroller->ensureWidgetVisible(control, 0, 0);
            const QRect visible(scroller->mapTo(form, QPoint(0, 0)), scroller->viewport()->size());
            // Wholly in view, or filling the view where it is larger.
            const QRect placedControl(control->mapTo(form, QPoint(0, 0)), control->size());
            QVERIFY2((visible & placedControl).size() == control->size().boundedTo(visible.size()),
                     qPrintable(control->objectName()));
        } else {
            const QRect shown(control->mapTo(form, QPoint(0, 0)), control->size());
            QVERIFY2(form->rect().contains(shown), qPrintable(control->objectName()));
        }
    }
    if (form != Form1)
        form->close();
}

QTEST_MAIN(TestSmallScreens)
#include "tst_smallscreens.moc"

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
#include "forms/TLabel.h"

#include <QtTest>

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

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
    void labelReflowsWhatDoesNotFit_data();
    void labelReflowsWhatDoesNotFit();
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
    const QString where =
        QStringLiteral("%1 in %2").arg(QVariant(placed).toString(), QVariant(area).toString());

    QVERIFY2(area.contains(placed), qPrintable(where));
    QScrollArea *scroller = form->clientScroller();
    const bool vertical = scroller && scroller->verticalScrollBar()->isVisible();
    const bool horizontal = scroller && scroller->horizontalScrollBar()->isVisible();
    const int bar = form->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, form);
    if (area.contains(designed)) {
        QCOMPARE(placed, designed);
        QVERIFY(!scroller);
    } else if (designed.width() <= area.width() && designed.height() <= area.height()) {
        // Moved just enough: one edge on the area's edge, the size kept.
        QCOMPARE(placed.size(), designed.size());
        // Within a logical pixel where the area's device pixels end.
        QVERIFY2(area.right() - placed.right() <= 1 || area.bottom() - placed.bottom() <= 1 ||
                     placed.left() == area.left() || placed.top() == area.top(),
                 qPrintable(where));
        QVERIFY(!scroller);
    } else {
        // As large as the area lets it be, and the width of a vertical
        // scroll bar wider than designed where the area has it.
        const int widest = qMin(area.width(), designed.width() + (vertical ? bar : 0));
        QVERIFY2(qAbs(placed.width() - widest) <= 1, qPrintable(where));
        QVERIFY2(placed.height() >= qMin(area.height(), designed.height()) - 1, qPrintable(where));
        // Sideways scrolling only where the area cannot hold the design.
        QVERIFY2(!horizontal || designed.width() + (vertical ? bar : 0) > area.width(),
                 qPrintable(where));
    }

    const QList<QWidget *> controls =
        form->clientArea()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    // No control lies under a scroll bar unless the window scrolls sideways
    // anyway, and no label is wider than the view it is read in.
    {
        if (scroller) {
            scroller->horizontalScrollBar()->setValue(0);
            scroller->verticalScrollBar()->setValue(0);
        }
        const int view = scroller ? scroller->viewport()->width() : form->clientArea()->width();
        // Text alone never scrolls sideways: it wraps.
        bool wideControl = false;
        for (QWidget *control : controls)
            wideControl |= control->isVisibleTo(form) && !qobject_cast<TLabel *>(control) &&
                           control->geometry().right() >= view;
        QVERIFY2(!horizontal || wideControl, qPrintable(where));
        for (QWidget *control : controls) {
            if (!control->isVisibleTo(form))
                continue;
            const QRect shown(control->mapTo(form, QPoint(0, 0)), control->size());
            for (QScrollBar *scrollBar : {scroller ? scroller->verticalScrollBar() : nullptr,
                                          scroller ? scroller->horizontalScrollBar() : nullptr}) {
                if (!scrollBar || horizontal || !scrollBar->isVisible())
                    continue;
                const QRect barRect(scrollBar->mapTo(form, QPoint(0, 0)), scrollBar->size());
                QVERIFY2(!barRect.intersects(shown), qPrintable(control->objectName()));
            }
            if (auto *label = qobject_cast<TLabel *>(control)) {
                QVERIFY2(label->width() <= view, qPrintable(label->objectName()));
                // Its whole text inside it.
                QVERIFY2(label->height() >= label->textSize().height(),
                         qPrintable(label->objectName()));
            }
        }
    }

    // Every control can be brought into view inside the window.
    for (QWidget *control : controls) {
        if (scroller) {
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

void TestSmallScreens::labelReflowsWhatDoesNotFit_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("room"); // the text the wrap width just holds
    QTest::addColumn<bool>("reflowed");
    QTest::newRow("every line fits") << "Первая строка\r\nвторая\r\n\r\nтретья"
                                     << "Первая строка" << false;
    QTest::newRow("a paragraph with a long line")
        << "Первая строка, которая длинная\r\nвторая\r\n\r\nтретья"
        << "Первая строка" << true;
    QTest::newRow("a long single line") << "1.Объектом настоящего соглашения является продукт"
                                        << "1.Объектом настоящего" << true;
}

void TestSmallScreens::labelReflowsWhatDoesNotFit()
{
    QFETCH(QString, caption);
    QFETCH(QString, room);
    QFETCH(bool, reflowed);
    QWidget window;
    auto *label = new TLabel(&window);
    label->setFontHeight(-13);
    label->setCaption(caption);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QSize designed = label->size();
    QCOMPARE(designed, label->textSize(0));
    const int width = QFontMetrics(label->font()).horizontalAdvance(room) + 2;

    label->setWrapWidth(width);
    QCOMPARE(label->isReflowed(), reflowed);
    QVERIFY2(label->width() <= width, qPrintable(QString::number(label->width())));
    if (reflowed)
        QVERIFY(label->height() > designed.height());
    else
        QCOMPARE(label->size(), designed);
    // Drawn within its new size, not over it.
    QVERIFY(label->textSize() == label->size());

    // Given its room again, it is as designed.
    label->setWrapWidth(0);
    QVERIFY(!label->isReflowed());
    QCOMPARE(label->size(), designed);
}

QTEST_MAIN(TestSmallScreens)
#include "tst_smallscreens.moc"

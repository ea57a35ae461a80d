#include "LauncherTestCase.h"

#include "forms/TForm.h"
#include "skin/TCaptionBar.h"

#include "AllForms.h"
#include "FitFaults.h"

#include <QtTest>

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include <cmath>

namespace {

int colourDistance(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
}

bool alike(QRgb a, QRgb b)
{
    return colourDistance(a, b) <= 12;
}

// The runs of device pixels from `start` along `step` whose colour differs
// from `background`, each as long as its pixels are of one colour: the
// tones a frame or an outline is made of, and what lies beyond them.
QList<int> runs(const QImage &image, QPoint start, QPoint step, QRgb background, int count)
{
    QList<int> found;
    QPoint p = start;
    while (image.rect().contains(p) && alike(image.pixel(p), background))
        p += step;
    while (image.rect().contains(p) && found.size() < count) {
        const QRgb tone = image.pixel(p);
        int run = 0;
        for (; image.rect().contains(p) && alike(image.pixel(p), tone); p += step)
            ++run;
        found << run;
    }
    return found;
}

// The frame's tones from an edge of the window inwards: its outline and the
// lighter tone inside it.
QList<int> frameEdge(const QImage &image, QPoint start, QPoint step)
{
    return runs(image, start, step, qRgba(0, 0, 0, 0), 2);
}

// The relative luminance of a colour, and the contrast of two, as the web's
// accessibility guidelines define them.
qreal luminance(QRgb rgb)
{
    const auto linear = [](int channel) {
        const qreal c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

qreal contrast(qreal a, qreal b)
{
    return (qMax(a, b) + 0.05) / (qMin(a, b) + 0.05);
}

QString listed(const QList<int> &runs)
{
    QStringList parts;
    for (int run : runs)
        parts << QString::number(run);
    return parts.join(QLatin1Char(','));
}

} // namespace

// Run on an X server with a window manager, at the scale QT_SCALE_FACTOR
// gives. On a screen that holds a window's design it opens at its designed
// size with its whole content in view. On a smaller one it fits the screen
// in device pixels; its scroll bars lie beside the controls, never over
// them; nothing scrolls sideways where the screen could hold the window's
// width; and no label is wider than the view it is read in. Either way its
// frame is drawn alike on all four sides. SCREENSHOTS names a folder for a
// picture of each window as the screen shows it.
class TestX11Scales : public LauncherTestCase
{
    Q_OBJECT

private slots:
    void initTestCase() { createWindows(); }
    void windowFitsTheScreen_data();
    void windowFitsTheScreen();
    void seamsAreSingleOutlines_data();
    void seamsAreSingleOutlines();
    void captionTitleIsReadable_data();
    void captionTitleIsReadable();
};

void TestX11Scales::windowFitsTheScreen_data()
{
    QTest::addColumn<int>("number");
    for (int n = 1; n <= 10; ++n)
        QTest::newRow(qPrintable(QStringLiteral("Form%1").arg(n))) << n;
}

void TestX11Scales::windowFitsTheScreen()
{
    QFETCH(int, number);
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    TForm *form = allForms().at(number - 1);
    QVERIFY(!form->isVisible());
    // Builds its controls, as showing it does.
    form->ensurePolished();
    const QSize designed = form->size(); // as built from its description
    const QRect available = form->screen()->availableGeometry();
    // The screen as the X server has it, in device pixels.
    const QSize screenPixels = form->screen()->grabWindow(0).size();
    const bool holdsTheDesign = available.contains(QRect(form->designedPosition(), designed));
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // The window manager has had its say on the size once the window is drawn.
    QTest::qWait(300);

    const qreal ratio = form->devicePixelRatioF();
    const QString size = QStringLiteral("%1x%2 of %3x%4 at %5 on %6x%7")
                             .arg(form->width())
                             .arg(form->height())
                             .arg(designed.width())
                             .arg(designed.height())
                             .arg(ratio)
                             .arg(screenPixels.width())
                             .arg(screenPixels.height());
    QScrollArea *scroller = form->clientScroller();
    const bool vertical = scroller && scroller->verticalScrollBar()->isVisible();
    const bool horizontal = scroller && scroller->horizontalScrollBar()->isVisible();
    const int bar = form->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, form);
    if (holdsTheDesign) {
        QVERIFY2(qAbs(form->width() - designed.width()) * ratio <= 1.5 &&
                     qAbs(form->height() - designed.height()) * ratio <= 1.5,
                 qPrintable(size));
        QVERIFY2(!vertical && !horizontal, qPrintable(size));
    } else {
        QVERIFY2(form->width() <= designed.width() + bar, qPrintable(size));
        // Sideways scrolling only where the screen cannot hold the width.
        QVERIFY2(!horizontal || designed.width() + (vertical ? bar : 0) > available.width(),
                 qPrintable(size));
    }

    const QImage shown = form->screen()->grabWindow(form->winId()).toImage();
    QVERIFY(!shown.isNull());
    const QString folder = qEnvironmentVariable("SCREENSHOTS");
    if (!folder.isEmpty())
        shown.save(QStringLiteral("%1/scale-%2-%3x%4-Form%5.png")
                       .arg(folder)
                       .arg(ratio)
                       .arg(screenPixels.width())
                       .arg(screenPixels.height())
                       .arg(number));
    // The whole window is on the screen, in device pixels too.
    const QRect onScreen(qRound(form->x() * ratio), qRound(form->y() * ratio), shown.width(),
                         shown.height());
    QVERIFY2(QRect(QPoint(0, 0), screenPixels).contains(onScreen),
             qPrintable(size + QStringLiteral(" at %1,%2").arg(onScreen.x()).arg(onScreen.y())));
    // At its designed size the window is exactly as large in device pixels.
    if (holdsTheDesign)
        QCOMPARE(shown.size(),
                 QSize(qRound(designed.width() * ratio), qRound(designed.height() * ratio)));

    // Every control in view lies beside the scroll bars, not under them; no
    // label is wider than its view, nor cut; and where the window is at its
    // designed size every text lies inside the client area.
    const int view =
        scroller ? scroller->viewport()->width() : TForm::clientRectFor(form->size()).width();
    const QStringList faults = fitFaults(form, view, holdsTheDesign);
    QVERIFY2(faults.isEmpty(), qPrintable(size + QLatin1Char(' ') + faults.join(QLatin1Char(' '))));

    // The frame as the screen shows it: the same edge on every side.
    const int w = shown.width();
    const int h = shown.height();
    const QList<int> left = frameEdge(shown, QPoint(0, h / 2), QPoint(1, 0));
    const QList<int> right = frameEdge(shown, QPoint(w - 1, h / 2), QPoint(-1, 0));
    const QList<int> top = frameEdge(shown, QPoint(w / 3, 0), QPoint(0, 1));
    const QList<int> bottom = frameEdge(shown, QPoint(w / 3, h - 1), QPoint(0, -1));
    const QString edges = QStringLiteral("%1: edges left %2 top %3 right %4 bottom %5")
                              .arg(size, listed(left), listed(top), listed(right), listed(bottom));
    QVERIFY2(left.size() == 2 && left.first() > 0 && left.first() == left.last() && left == right &&
                 left == top && left == bottom,
             qPrintable(edges));
    if (number != 1)
        form->close();
}

void TestX11Scales::seamsAreSingleOutlines_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // Neighbours that share their outline, one below or beside the other,
    // with the window's background past the second. None has the focus.
    QTest::newRow("main window, stacked") << 1 << "sBitBtn9"
                                          << "sBitBtn10";
    QTest::newRow("overview, stacked") << 3 << "sButton4"
                                       << "sButton3";
    QTest::newRow("overview, side by side") << 3 << "sButton3"
                                            << "sButton5";
}

void TestX11Scales::seamsAreSingleOutlines()
{
    QFETCH(int, number);
    QFETCH(QString, first);
    QFETCH(QString, second);
    TForm *form = allForms().at(number - 1);
    auto *a = form->findChild<QWidget *>(first);
    auto *b = form->findChild<QWidget *>(second);
    QVERIFY(a && b);
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    if (QScrollArea *scroller = form->clientScroller())
        scroller->ensureWidgetVisible(b, 20, 20);
    // Nothing under the pointer.
    QCursor::setPos(form->screen()->geometry().bottomRight());
    QTest::qWait(300);
    const QImage shown = form->screen()->grabWindow(form->winId()).toImage();
    const qreal ratio = form->devicePixelRatioF();
    const QRect aRect(a->mapTo(form, QPoint(0, 0)), a->size());
    const QRect bRect(b->mapTo(form, QPoint(0, 0)), b->size());
    const bool stacked = bRect.top() > aRect.top();
    // From the middle of the first, across the seam, out past the second;
    // clear of the rounded corners and of the captions.
    const QPoint from = stacked ? QPoint(aRect.left() + 8, aRect.center().y())
                                : QPoint(aRect.center().x(), aRect.top() + 5);
    const QPoint to =
        stacked ? QPoint(from.x(), bRect.bottom() + 4) : QPoint(bRect.right() + 4, from.y());
    const QPoint step = stacked ? QPoint(0, 1) : QPoint(1, 0);
    const QPoint deviceFrom = (QPointF(from) * ratio).toPoint();
    const QPoint deviceTo = (QPointF(to) * ratio).toPoint();
    // The outline's colour, where the second meets the background.
    const QRgb background = shown.pixel(deviceTo);
    QPoint p = deviceTo;
    while (p != deviceFrom && alike(shown.pixel(p), background))
        p -= step;
    const QRgb border = shown.pixel(p);
    QList<int> outline;
    int run = 0;
    for (p = deviceFrom; p != deviceTo + step; p += step) {
        if (colourDistance(shown.pixel(p), border) <= 24) {
            ++run;
        } else if (run) {
            outline << run;
            run = 0;
        }
    }
    const QString found = QStringLiteral("outline runs %1 at %2 (colour %3)")
                              .arg(listed(outline))
                              .arg(ratio)
                              .arg(QString::number(border, 16));
    // The seam, then the second's own outline: as wide as each other.
    QVERIFY2(outline.size() == 2 && outline.first() == outline.last(), qPrintable(found));
    if (form->clientScroller())
        form->clientScroller()->verticalScrollBar()->setValue(0);
    if (number != 1)
        form->close();
}

void TestX11Scales::captionTitleIsReadable_data()
{
    QTest::addColumn<bool>("active");
    QTest::newRow("active") << true;
    QTest::newRow("inactive") << false;
}

// Every pixel at the heart of the title's letters stands out at least 4.5:1
// from what lies right beside the letter, wherever on the caption's
// gradient it is.
void TestX11Scales::captionTitleIsReadable()
{
    QFETCH(bool, active);
    TForm *form = allForms().at(8);
    TForm *other = allForms().at(7);
    TForm *focused = active ? form : other;
    // The window manager gives the focus somewhere of its own choosing
    // after a window closes: that settles first.
    QTest::qWait(500);
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    if (!active) {
        other->Show();
        QVERIFY(QTest::qWaitForWindowExposed(other));
        // Not covered where the title is.
        other->move(form->geometry().bottomLeft() + QPoint(0, 20));
    }
    QTRY_VERIFY(focused->isActiveWindow());
    QTest::qWait(300);
    QVERIFY(focused->isActiveWindow());
    const QImage shown = form->screen()->grabWindow(form->winId()).toImage();
    const qreal ratio = form->devicePixelRatioF();
    const QString folder = qEnvironmentVariable("SCREENSHOTS");
    if (!folder.isEmpty())
        shown.save(QStringLiteral("%1/caption-%2-%3.png")
                       .arg(folder)
                       .arg(ratio)
                       .arg(active ? QLatin1String("active") : QLatin1String("inactive")));
    TCaptionBar *bar = form->captionBar();
    QStyleOptionTitleBar option;
    bar->initStyleOption(&option);
    option.rect = bar->rect();
    const QRect label =
        bar->style()
            ->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, bar)
            .translated(bar->mapTo(form, QPoint(0, 0)));
    const QRect area(QPointF(label.topLeft() * ratio).toPoint(),
                     QPointF(label.bottomRight() * ratio).toPoint());
    // The letters are lighter than the face when active, darker when not.
    qreal lightest = 0;
    qreal darkest = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const qreal l = luminance(shown.pixel(x, y));
            lightest = qMax(lightest, l);
            darkest = qMin(darkest, l);
        }
    const bool lightText = active;
    const int reach = qCeil(3 * ratio);
    int letters = 0;
    qreal worst = 21;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const qreal l = luminance(shown.pixel(x, y));
            const bool core = lightText ? l >= lightest * 0.92 : l <= darkest * 1.1 + 0.005;
            if (!core)
                continue;
            ++letters;
            qreal best = 1;
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                for (int d = 1; d <= reach; ++d) {
                    const QPoint p = QPoint(x, y) + step * d;
                    if (shown.rect().contains(p))
                        best = qMax(best, contrast(l, luminance(shown.pixel(p))));
                }
            worst = qMin(worst, best);
        }
    QVERIFY2(letters > 50, qPrintable(QString::number(letters)));
    QVERIFY2(worst >= 4.5, qPrintable(QStringLiteral("%1:1 at %2").arg(worst).arg(ratio)));
    if (!active)
        other->close();
    form->close();
}

QTEST_MAIN(TestX11Scales)
#include "tst_x11scales.moc"

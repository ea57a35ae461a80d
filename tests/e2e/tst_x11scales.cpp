#include "LauncherTestCase.h"

#include "forms/TForm.h"

#include "AllForms.h"

#include <QtTest>

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace {

int colourDistance(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
}

// How many device pixels from `start` along `step` differ from `face`.
int edgeRun(const QImage &image, QPoint start, QPoint step, QRgb face)
{
    int run = 0;
    for (QPoint p = start; image.rect().contains(p); p += step, ++run) {
        if (colourDistance(image.pixel(p), face) <= 12)
            break;
    }
    return run;
}

} // namespace

// Run on an X server with a window manager, at the scale QT_SCALE_FACTOR
// gives: every window opens at its designed size with its whole content in
// view, and its frame is drawn alike on all four sides. SCREENSHOTS names a
// folder for a picture of each window as the screen shows it.
class TestX11Scales : public LauncherTestCase
{
    Q_OBJECT

private slots:
    void initTestCase() { createWindows(); }
    void windowAtItsDesignedSize_data();
    void windowAtItsDesignedSize();
};

void TestX11Scales::windowAtItsDesignedSize_data()
{
    QTest::addColumn<int>("number");
    for (int n = 1; n <= 10; ++n)
        QTest::newRow(qPrintable(QStringLiteral("Form%1").arg(n))) << n;
}

void TestX11Scales::windowAtItsDesignedSize()
{
    QFETCH(int, number);
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    TForm *form = allForms().at(number - 1);
    QVERIFY(!form->isVisible());
    const QSize designed = form->size(); // as built from its description
    const QRect available = form->screen()->availableGeometry();
    QVERIFY2(available.contains(QRect(form->designedPosition(), designed)),
             "the screen is too small for the window's design");
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // The window manager has had its say on the size once the window is drawn.
    QTest::qWait(300);

    const qreal ratio = form->devicePixelRatioF();
    const QString size = QStringLiteral("%1x%2 of %3x%4 at %5")
                             .arg(form->width())
                             .arg(form->height())
                             .arg(designed.width())
                             .arg(designed.height())
                             .arg(ratio);
    QVERIFY2(qAbs(form->width() - designed.width()) * ratio <= 1.5 &&
                 qAbs(form->height() - designed.height()) * ratio <= 1.5,
             qPrintable(size));

    if (QScrollArea *scroller = form->clientScroller()) {
        QVERIFY2(!scroller->horizontalScrollBar()->isVisible(), qPrintable(size));
        QVERIFY2(!scroller->verticalScrollBar()->isVisible(), qPrintable(size));
    }

    // Every text lies inside the part of the client area that is on screen.
    const QRect client = TForm::clientRectFor(form->size());
    QStringList outside;
    const QList<QWidget *> controls = form->clientArea()->findChildren<QWidget *>();
    for (QWidget *control : controls) {
        if (!qobject_cast<QLabel *>(control) && !qobject_cast<QAbstractButton *>(control) &&
            !qobject_cast<QPlainTextEdit *>(control))
            continue;
        if (!control->isVisibleTo(form))
            continue;
        const QRect placed(control->mapTo(form, QPoint(0, 0)), control->size());
        if (!client.contains(placed))
            outside << control->objectName();
        // A label's whole text fits its rectangle.
        if (auto *label = qobject_cast<QLabel *>(control);
            label && (label->sizeHint().width() > label->width() ||
                      label->sizeHint().height() > label->height()))
            outside << label->objectName() + QStringLiteral(" (cut)");
    }
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1Char(' '))));

    // The frame as the screen shows it: the same edge on every side.
    const QImage shown = form->screen()->grabWindow(form->winId()).toImage();
    QVERIFY(!shown.isNull());
    // In device pixels the window is exactly as large as designed.
    QCOMPARE(shown.size(),
             QSize(qRound(designed.width() * ratio), qRound(designed.height() * ratio)));
    const QString folder = qEnvironmentVariable("SCREENSHOTS");
    if (!folder.isEmpty())
        shown.save(QStringLiteral("%1/scale-%2-Form%3.png").arg(folder).arg(ratio).arg(number));
    const QRgb face = form->palette().color(QPalette::Window).rgb();
    const int w = shown.width();
    const int h = shown.height();
    const int left = edgeRun(shown, QPoint(0, h / 2), QPoint(1, 0), face);
    const int right = edgeRun(shown, QPoint(w - 1, h / 2), QPoint(-1, 0), face);
    const int top = edgeRun(shown, QPoint(w / 3, 0), QPoint(0, 1), face);
    const int bottom = edgeRun(shown, QPoint(w / 3, h - 1), QPoint(0, -1), face);
    const QString edges = QStringLiteral("edges left %1 top %2 right %3 bottom %4")
                              .arg(left)
                              .arg(top)
                              .arg(right)
                              .arg(bottom);
    QVERIFY2(left > 0 && left == right && left == top && left == bottom, qPrintable(edges));
    if (number != 1)
        form->close();
}

QTEST_MAIN(TestX11Scales)
#include "tst_x11scales.moc"

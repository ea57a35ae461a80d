/*
 * Brings the program up in stages, each calling the one before it, so a test calls just the
 * furthest stage it needs. The clean-up destroys the windows whichever stage was reached.
 */
#include "LauncherTestCase.h"

#include "app/WindowSet.h"
#include "forms/TApplication.h"
#include "forms/TMessageForm.h"
#include "launcher/Unit1.h"

#include <QtTest>

#include <QPixmap>

void LauncherTestCase::startApplication()
{
    // Shared by the whole process, so a repeated start does not initialise the application twice.
    static bool started = false;
    if (!started)
        TApplication::Initialize();
    started = true;
}

void LauncherTestCase::createWindows()
{
    startApplication();
    WindowSet::create();
}

void LauncherTestCase::startLauncher()
{
    createWindows();
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

void LauncherTestCase::cleanupTestCase()
{
    WindowSet::destroy();
}

int LauncherTestCase::sharpEdgesAtDoubleDensity(QWidget *widget)
{
    // A 100x50 widget gets 200x100 device pixels; the ratio set next keeps its own coordinates
    // unchanged.
    QPixmap canvas(widget->size() * 2);
    canvas.setDevicePixelRatio(2.0);
    canvas.fill(Qt::white);
    widget->render(&canvas);
    const QImage image = canvas.toImage();
    int sharp = 0;
    // Pairs inside what would be one pixel at 1x.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2)
            sharp += qAbs(qGray(image.pixel(x, y)) - qGray(image.pixel(x + 1, y))) > 64;
    return sharp;
}

void LauncherTestCase::whenMessageBoxOpens(std::function<void(TMessageForm *)> inspect)
{
    // Runs once an event loop turns, so call this before opening the box, whose modal wait then
    // fires it.
    QTimer::singleShot(0, qApp, [inspect = std::move(inspect)] {
        auto *box = qobject_cast<TMessageForm *>(QApplication::activeModalWidget());
        // On failure this leaves the lambda only, not the test that called.
        QVERIFY2(box, "no message box is open");
        inspect(box);
        if (box->isVisible())
            box->close();
    });
}

#include "app/WindowSet.h"
#include "forms/TApplication.h"
#include "launcher/Unit1.h"
#include "skin/TsBitBtn.h"

#include <QtTest>

#include <QDesktopServices>

// Takes the browser's place: counts the addresses handed over.
class HandOffCounter : public QObject
{
    Q_OBJECT

public:
    int received = 0;

public slots:
    void handleUrl(const QUrl &) { ++received; }
};

// In-process costs: building the windows, showing the main one, and the
// path from a click on a link button to the hand-off.
class BenchStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TApplication::Initialize(); }

    void createWindowSet()
    {
        QBENCHMARK
        {
            WindowSet::create();
            WindowSet::destroy();
        }
    }

    void createAndPaintMainWindow()
    {
        QBENCHMARK
        {
            WindowSet::create();
            Form1->Show();
            Form1->grab();
            WindowSet::destroy();
        }
    }

    void clickToHandOff()
    {
        WindowSet::create();
        Form1->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        HandOffCounter counter;
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &counter, "handleUrl");
        auto *forum = Form1->findChild<TsBitBtn *>(QStringLiteral("sBitBtn1"));
        int clicks = 0;
        QBENCHMARK
        {
            QTest::mouseClick(forum, Qt::LeftButton);
            ++clicks;
        }
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QCOMPARE(counter.received, clicks);
        WindowSet::destroy();
    }
};

QTEST_MAIN(BenchStartup)
#include "bench_startup.moc"

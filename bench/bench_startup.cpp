#include "app/WindowSet.h"
#include "forms/TApplication.h"
#include "launcher/Unit1.h"

#include <QtTest>

// What the user waits for at start: building the ten windows and showing the
// main one.
class BenchStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TApplication::Initialize(); }

    void createWindowSet()
    {
        QBENCHMARK
        {
            WindowSet::Create();
            WindowSet::Destroy();
        }
    }

    void createAndPaintMainWindow()
    {
        QBENCHMARK
        {
            WindowSet::Create();
            Form1->Show();
            Form1->grab();
            WindowSet::Destroy();
        }
    }
};

QTEST_MAIN(BenchStartup)
#include "bench_startup.moc"

/*
 * Checks the rewriting of Qt's scale variables at two levels: a table of byte strings passed
 * straight to the string function, and a run through the process environment, which the apply step
 * reads and writes. The expected values show the rule for one list entry: a number above 0 and
 * below 1 becomes 1, while order, separators and screen names stay as they were.
 */
#include "app/ScaleFloor.h"

#include <QtTest>

// Scale factors below 1, at which Qt leaves most of a window unpainted, are
// raised to 1 before the application starts; every other value is Qt's.
class TestScaleFloor : public QObject
{
    Q_OBJECT

private slots:
    void raised_data();
    void raised();
    void applyRaisesTheEnvironment();
};

void TestScaleFloor::raised_data()
{
    QTest::addColumn<QByteArray>("asked");
    QTest::addColumn<QByteArray>("used");
    QTest::newRow("half") << QByteArray("0.5") << QByteArray("1");
    QTest::newRow("just below 1") << QByteArray("0.99") << QByteArray("1");
    QTest::newRow("1") << QByteArray("1") << QByteArray("1");
    QTest::newRow("1.5") << QByteArray("1.5") << QByteArray("1.5");
    // A null array equals an empty one in QCOMPARE, so this row asks for an empty result, not for
    // a null one.
    QTest::newRow("unset") << QByteArray() << QByteArray();
    // Qt refuses these itself and keeps its own scale.
    QTest::newRow("zero") << QByteArray("0") << QByteArray("0");
    QTest::newRow("negative") << QByteArray("-0.5") << QByteArray("-0.5");
    QTest::newRow("not a number") << QByteArray("half") << QByteArray("half");
    QTest::newRow("per screen, in order") << QByteArray("0.5;2;0.75") << QByteArray("1;2;1");
    QTest::newRow("per screen, by name")
        << QByteArray("HDMI-1=0.5;DP-2=1.25") << QByteArray("HDMI-1=1;DP-2=1.25");
}

void TestScaleFloor::raised()
{
    QFETCH(QByteArray, asked);
    QFETCH(QByteArray, used);
    QCOMPARE(ScaleFloor::raised(asked), used);
}

void TestScaleFloor::applyRaisesTheEnvironment()
{
    qputenv("QT_SCALE_FACTOR", "0.5");
    qputenv("QT_SCREEN_SCALE_FACTORS", "VGA-1=0.8;DP-1=2");
    ScaleFloor::apply();
    QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("1"));
    QCOMPARE(qgetenv("QT_SCREEN_SCALE_FACTORS"), QByteArray("VGA-1=1;DP-1=2"));
    // The second pass starts with nothing set and shows that apply does not create a variable that
    // was absent.
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    ScaleFloor::apply();
    QVERIFY(!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
    QVERIFY(!qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"));
}

QTEST_APPLESS_MAIN(TestScaleFloor)
#include "tst_scalefloor.moc"

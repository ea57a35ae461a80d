/*
 * Clicks the main window's controls and compares what a UrlRecorder receives with the expected
 * addresses. The controls that open a page come from catalogueAddresses(), so a new entry there is
 * tested without a change here; those that must open none are listed by hand. Each row makes its
 * own recorder, so its count starts from zero.
 */
#include "CatalogueAddresses.h"
#include "LauncherTestCase.h"
#include "UrlRecorder.h"

#include "app/WindowSet.h"
#include "launcher/Unit1.h"

#include <QtTest>

// Every control of the main window that opens a page hands exactly its
// address to the desktop, once per click.
class TestLinkCatalogue : public LauncherTestCase
{
    Q_OBJECT

private slots:
    void clickOpensAddress_data();
    void clickOpensAddress();
    void windowButtonsOpenNoAddress_data();
    void windowButtonsOpenNoAddress();
};

void TestLinkCatalogue::clickOpensAddress_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QByteArray>("address");

    for (const CatalogueAddress &known : catalogueAddresses())
        QTest::newRow(known.control)
            << QString::fromLatin1(known.control) << QByteArray(known.address);
}

void TestLinkCatalogue::clickOpensAddress()
{
    QFETCH(QString, control);
    QFETCH(QByteArray, address);

    auto *widget = Form1->findChild<QWidget *>(control);
    QVERIFY2(widget, qPrintable(control));
    // findChild also returns hidden widgets, so visibility is checked separately before clicking.
    QVERIFY(widget->isVisible());

    UrlRecorder browser;
    const QPoint centre = widget->rect().center();
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, centre);
    // Comparing the whole list checks the number of calls as well as the address: a second call
    // for the same click would fail.
    QCOMPARE(browser.received, QByteArrayList{address});

    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(browser.received, (QByteArrayList{address, address}));

    // A press that ends outside the control is no click.
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, centre);
    // The point is relative to the control, whose top left corner is (0, 0), so it lies outside
    // and the count stays at two.
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
    QCOMPARE(browser.received.size(), 2);
}

void TestLinkCatalogue::windowButtonsOpenNoAddress_data()
{
    QTest::addColumn<QString>("control");
    // Three buttons that open windows, then the two plain credit labels.
    QTest::newRow("sBitBtn37") << QStringLiteral("sBitBtn37");
    QTest::newRow("sBitBtn16") << QStringLiteral("sBitBtn16");
    QTest::newRow("sBitBtn17") << QStringLiteral("sBitBtn17");
    QTest::newRow("Label1") << QStringLiteral("Label1");
    QTest::newRow("Label2") << QStringLiteral("Label2");
}

void TestLinkCatalogue::windowButtonsOpenNoAddress()
{
    QFETCH(QString, control);
    auto *widget = Form1->findChild<QWidget *>(control);
    QVERIFY(widget);
    UrlRecorder browser;
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    QVERIFY(browser.received.isEmpty());
}

QTEST_MAIN(TestLinkCatalogue)
#include "tst_linkcatalogue.moc"

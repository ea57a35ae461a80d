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

    const auto row = [](const char *control, const char *address) {
        QTest::newRow(control) << QString::fromLatin1(control) << QByteArray(address);
    };
    row("sBitBtn11", "http://tovix-cms.ru");
    row("Image1", "http://tovix-cms.ru");
    row("sBitBtn42", "http://tovix-cms.ru/forum/last_posts/");
    row("sBitBtn1", "http://tovix-cms.ru/forum/");
    row("sBitBtn2", "http://tovix-cms.ru/foto/");
    row("sBitBtn3", "http://tovix-cms.ru/loads/");
    row("sBitBtn4", "http://tovix-cms.ru/news/");
    row("sBitBtn5", "http://tovix-cms.ru/search/");
    row("sBitBtn6", "http://tovix-cms.ru/stat/");
    row("sBitBtn7", "http://tovix-cms.ru/users/");
    row("sBitBtn8", "http://tovix-cms.ru/loads/category/5");
    row("sBitBtn9", "http://tovix-cms.ru/loads/section/7");
    row("sBitBtn10", "http://tovix-cms.ru/chat/");
    row("sBitBtn15", "http://tovix-cms.ru/users/login_form/");
    row("sBitBtn18", "http://tovix-cms.ru/users/logout/");
    row("sBitBtn35", "http://tovix-cms.ru/users/add_form/");
    row("sBitBtn12", "http://tovix-cms.ru/users/edit_form/");
    row("sBitBtn14", "http://tovix-cms.ru/users/in_msg_box/");
    row("sBitBtn41", "http://tovix-cms.ru/2/");
    row("sBitBtn38", "http://tovix-cms.ru/news/rss/");
    row("sBitBtn39", "http://tovix-cms.ru/stat/rss/");
    row("sBitBtn40", "http://tovix-cms.ru/loads/rss/");
    row("sBitBtn13", "http://tovix-cms.ru/documa/");
    row("Label3", "http://tovix-cms.ru/users/info/1/");
    row("Label4", "http://tovix-cms.ru/users/info/274/");
    row("sBitBtn36", "http://vk.com/tovixcms");
    row("sBitBtn30", "http://download.tovix-cms.ru/downloads.php");
    row("sBitBtn23", "http://download.tovix-cms.ru/givecms.php?version=1.1.8.rar");
    row("sBitBtn24", "http://download.tovix-cms.ru/givecms.php?version=1.1.8beta.rar");
    row("sBitBtn25", "http://download.tovix-cms.ru/givecms.php?version=1.1.6.rar");
    row("sBitBtn26", "http://download.tovix-cms.ru/givecms.php?version=1.1.4.rar");
    row("sBitBtn29", "http://download.tovix-cms.ru/givecms.php?version=1.1.3.rar");
    row("sBitBtn28", "http://download.tovix-cms.ru/givecms.php?version=1.1.2.rar");
    row("sBitBtn27", "http://download.tovix-cms.ru/givecms.php?version=1.1Beta.rar");
    row("sBitBtn31", "http://download.tovix-cms.ru/givecms.php?version=1.0Beta.rar");
    row("sBitBtn32", "http://download.tovix-cms.ru/givecms.php?version=0.9.93.rar");
    row("sBitBtn33", "http://download.tovix-cms.ru/givecms.php?version=0.9.91.rar");
    row("sBitBtn34", "http://download.tovix-cms.ru/givecms.php?version=0.9.9.rar");
}

void TestLinkCatalogue::clickOpensAddress()
{
    QFETCH(QString, control);
    QFETCH(QByteArray, address);

    auto *widget = Form1->findChild<QWidget *>(control);
    QVERIFY2(widget, qPrintable(control));
    QVERIFY(widget->isVisible());

    UrlRecorder browser;
    const QPoint centre = widget->rect().center();
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(browser.received, QByteArrayList{address});

    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(browser.received, (QByteArrayList{address, address}));

    // A press that ends outside the control is no click.
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
    QCOMPARE(browser.received.size(), 2);
}

void TestLinkCatalogue::windowButtonsOpenNoAddress_data()
{
    QTest::addColumn<QString>("control");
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

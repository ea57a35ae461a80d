/*
 * Drives the message box both as a plain object and through the blocking call that shows it. In
 * the modal tests the callback is registered first, because ShowMessage returns only once the box
 * has closed. The callback runs while the box is up and stores what it sees in locals, which the
 * test checks after the call.
 */
#include "LauncherTestCase.h"
#include "app/WindowSet.h"
#include "forms/ShowMessage.h"
#include "forms/TMessageForm.h"
#include "launcher/Unit1.h"
#include "skin/TCaptionBar.h"
#include "skin/TsButton.h"

#include <QtTest>

#include <QLabel>

// The modal message box.
class TestShowMessage : public LauncherTestCase
{
    Q_OBJECT

private slots:
    void carriageReturnStartsNewLine_data();
    void carriageReturnStartsNewLine();
    void modalBoxClosesWithKey_data();
    void modalBoxClosesWithKey();
    void okButtonCloses();
};

void TestShowMessage::carriageReturnStartsNewLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("CR") << "a\rb\rc"
                        << "a\nb\nc";
    QTest::newRow("CR LF") << "a\r\nb"
                           << "a\nb";
    QTest::newRow("LF") << "a\nb"
                        << "a\nb";
    QTest::newRow("CR CR") << "a\r\rb"
                           << "a\n\nb";
    QTest::newRow("none") << "Спасибо"
                          << "Спасибо";
}

void TestShowMessage::carriageReturnStartsNewLine()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    TMessageForm box(text);
    QCOMPARE(box.text(), shown);
    // Laid out as that many lines, not as one line with odd characters.
    auto *label = box.findChild<QLabel *>(QStringLiteral("Message"));
    QVERIFY(label);
    const int lines = int(shown.count(QLatin1Char('\n'))) + 1;
    // Height divided by line spacing gives the number of laid-out lines, and rounding absorbs
    // small differences between the two metrics. For "a\r\rb" the shown text has two breaks, so
    // three lines are expected, the middle one empty.
    QCOMPARE(qRound(double(label->sizeHint().height()) / label->fontMetrics().lineSpacing()),
             lines);
}

void TestShowMessage::modalBoxClosesWithKey_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestShowMessage::modalBoxClosesWithKey()
{
    QFETCH(int, key);
    QString caption;
    QString text;
    QString frameCaption;
    bool modal = false;
    bool closedByKey = false;
    whenMessageBoxOpens([&](TMessageForm *box) {
        // A failed check in here returns from the lambda alone. closedByKey then keeps its false
        // value, so the test function fails after ShowMessage as well.
        QVERIFY(QTest::qWaitForWindowExposed(box));
        caption = box->windowTitle();
        frameCaption = box->captionBar()->caption();
        text = box->text();
        modal = box->isModal();
        QCOMPARE(box->focusWidget(), box->okButton());
        // Sent to the window, not to the button, so the key takes the way of a real key press
        // through the focus widget.
        QTest::keyClick(box->windowHandle(), Qt::Key(key));
        closedByKey = !box->isVisible();
    });
    ShowMessage(QStringLiteral("первая\rвторая"));
    QVERIFY(closedByKey);
    QVERIFY(modal);
    QCOMPARE(caption, QStringLiteral("CMS Tovix"));
    QCOMPARE(frameCaption, QStringLiteral("CMS Tovix"));
    QCOMPARE(text, QStringLiteral("первая\nвторая"));
    QVERIFY(!QApplication::activeModalWidget());
}

void TestShowMessage::okButtonCloses()
{
    bool closedByClick = false;
    whenMessageBoxOpens([&](TMessageForm *box) {
        QVERIFY(box->rect().contains(box->okButton()->geometry()));
        // With no position given, the click lands on the button's centre.
        QTest::mouseClick(box->okButton(), Qt::LeftButton);
        closedByClick = !box->isVisible();
    });
    ShowMessage(QStringLiteral("OK?"));
    QVERIFY(closedByClick);
}

QTEST_MAIN(TestShowMessage)
#include "tst_showmessage.moc"

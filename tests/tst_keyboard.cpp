#include "LauncherTestCase.h"
#include "UrlRecorder.h"

#include "app/WindowSet.h"
#include "launcher/Unit1.h"

#include <QtTest>

// The main window works from the keyboard: the events go through the window
// system's path, as a real key press would.
class TestKeyboard : public LauncherTestCase
{
    Q_OBJECT

private slots:
    void enterAfterStartOpensForum();
    void escapeOpensChat_data();
    void escapeOpensChat();
    void spaceActivatesFocusedButton();
    void tabFollowsTabOrder();
    void shiftTabGoesBack();
    void picturesAndLabelsTakeNoFocus();

private:
    static void focus(const char *name)
    {
        auto *w = Form1->findChild<QWidget *>(QLatin1String(name));
        QVERIFY(w);
        w->setFocus(Qt::OtherFocusReason);
        QCOMPARE(Form1->focusWidget(), w);
    }
    static QString focusedName()
    {
        return Form1->focusWidget() ? Form1->focusWidget()->objectName() : QString();
    }
};

// Must run first: it checks the focus the window starts with.
void TestKeyboard::enterAfterStartOpensForum()
{
    QCOMPARE(focusedName(), QStringLiteral("sBitBtn1"));
    UrlRecorder browser;
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Return);
    QCOMPARE(browser.received, QByteArrayList{"http://tovix-cms.ru/forum/"});
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(browser.received.size(), 2);
}

void TestKeyboard::escapeOpensChat_data()
{
    QTest::addColumn<QString>("focused");
    for (const char *name :
         {"sBitBtn1", "sBitBtn10", "sBitBtn34", "sBitBtn16", "sBitBtn35", "sBitBtn13", "sBitBtn17"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestKeyboard::escapeOpensChat()
{
    QFETCH(QString, focused);
    focus(qPrintable(focused));
    UrlRecorder browser;
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Escape);
    QCOMPARE(browser.received, QByteArrayList{"http://tovix-cms.ru/chat/"});
    QCOMPARE(focusedName(), QStringLiteral("sBitBtn10"));
}

void TestKeyboard::spaceActivatesFocusedButton()
{
    focus("sBitBtn27");
    UrlRecorder browser;
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Space);
    QCOMPARE(browser.received,
             QByteArrayList{"http://download.tovix-cms.ru/givecms.php?version=1.1Beta.rar"});
}

static const QStringList &tabOrder()
{
    static const QStringList order{
        "sBitBtn1",  "sBitBtn2",  "sBitBtn4",  "sBitBtn5",  "sBitBtn6",  "sBitBtn7",  "sBitBtn8",
        "sBitBtn9",  "sBitBtn3",  "sBitBtn10", "sBitBtn11", "sBitBtn12", "sBitBtn14", "sBitBtn15",
        "sBitBtn13", "sBitBtn23", "sBitBtn24", "sBitBtn25", "sBitBtn26", "sBitBtn27", "sBitBtn28",
        "sBitBtn29", "sBitBtn30", "sBitBtn31", "sBitBtn32", "sBitBtn33", "sBitBtn34", "sBitBtn35",
        "sBitBtn36", "sBitBtn37", "sBitBtn38", "sBitBtn39", "sBitBtn40", "sBitBtn41", "sBitBtn42",
        "sBitBtn16", "sBitBtn17", "sBitBtn18"};
    return order;
}

void TestKeyboard::tabFollowsTabOrder()
{
    focus("sBitBtn1");
    QStringList visited{focusedName()};
    for (int i = 0; i < tabOrder().size(); ++i) {
        QTest::keyClick(Form1->windowHandle(), Qt::Key_Tab);
        visited << focusedName();
    }
    QCOMPARE(visited, tabOrder() + QStringList{"sBitBtn1"});
}

void TestKeyboard::shiftTabGoesBack()
{
    focus("sBitBtn1");
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusedName(), QStringLiteral("sBitBtn18"));
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusedName(), QStringLiteral("sBitBtn17"));
}

void TestKeyboard::picturesAndLabelsTakeNoFocus()
{
    for (const char *name :
         {"Image1", "Image2", "Image3", "Label1", "Label2", "Label3", "Label4"}) {
        auto *w = Form1->findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(w, name);
        QCOMPARE(w->focusPolicy(), Qt::NoFocus);
    }
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"

/*
 * Works the launcher's windows with key events and checks which control has the focus, which
 * address is opened and which window appears. A test typically focuses a known control, sends keys
 * to the window handle and reads the result from the focus, from a UrlRecorder or from the window
 * that becomes active. What happens through an event loop is waited for with the QTRY macros, and
 * anything that must watch a message box or a menu is set up before the event that opens it. The
 * main window stays in use from test to test, so tests that bring up other windows close them
 * again.
 */
#include "AllForms.h"
#include "LauncherTestCase.h"
#include "UrlRecorder.h"

#include "app/WindowSet.h"
#include "forms/KeyboardMoveSize.h"
#include "forms/TMessageForm.h"
#include "forms/WindowMenu.h"
#include "info/Unit10.h"
#include "info/Unit2.h"
#include "info/Unit3.h"
#include "launcher/Unit1.h"
#include "skin/TCaptionBar.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QMenu>
#include <QtTest>

// Every window works from the keyboard: the events go through the window
// system's path, as a real key press would.
class TestKeyboard : public LauncherTestCase
{
    Q_OBJECT

private slots:
    // The slots run in this order, and the first one relies on it.
    void enterAfterStartOpensForum();
    void escapeOpensChat_data();
    void escapeOpensChat();
    void spaceActivatesFocusedButton();
    void tabFollowsTabOrder();
    void shiftTabGoesBack();
    void picturesAndLinksArePressedWithKeys_data();
    void picturesAndLinksArePressedWithKeys();
    void escapeClosesTheOtherWindows_data();
    void escapeClosesTheOtherWindows();
    void windowMenu_data();
    void windowMenu();
    void windowMenuMovesAndSizesWithArrows();
    void typeToFindShowsItselfAndTakesSpaces_data();
    void typeToFindShowsItselfAndTakesSpaces();

private:
    // Focuses a control of the main window by object name. A failed check here returns from this
    // helper only; the failure is recorded, but the calling test goes on.
    static void focus(const char *name)
    {
        auto *w = Form1->findChild<QWidget *>(QLatin1String(name));
        QVERIFY(w);
        w->setFocus(Qt::OtherFocusReason);
        QCOMPARE(Form1->focusWidget(), w);
    }
    static QString focusedName()
    {
        // Asks the window for its focus widget, not the application, so the answer does not depend
        // on the window being active. An empty name means that nothing has the focus.
        return Form1->focusWidget() ? Form1->focusWidget()->objectName() : QString();
    }
};

// Must run first: it checks the focus the window starts with.
void TestKeyboard::enterAfterStartOpensForum()
{
    QCOMPARE(focusedName(), QStringLiteral("sBitBtn1"));
    UrlRecorder browser;
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Return);
    // Comparing the whole list also proves that the key opened the address once and not twice.
    QCOMPARE(browser.received, QByteArrayList{"http://tovix-cms.ru/forum/"});
    // Enter on the keypad is a key code of its own, so it needs its own check. The recorder still
    // holds the first address, hence a count of 2.
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(browser.received.size(), 2);
}

void TestKeyboard::escapeOpensChat_data()
{
    QTest::addColumn<QString>("focused");
    // Buttons from different places in the tab order, to show that Escape does not depend on which
    // of them has the focus.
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
    // Escape also moves the focus to sBitBtn10, from whichever button it was on.
    QCOMPARE(focusedName(), QStringLiteral("sBitBtn10"));
}

void TestKeyboard::spaceActivatesFocusedButton()
{
    // Unlike Escape, Space acts on the focused button, so the address must be the one of
    // sBitBtn27.
    focus("sBitBtn27");
    UrlRecorder browser;
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Space);
    QCOMPARE(browser.received,
             QByteArrayList{"http://download.tovix-cms.ru/givecms.php?version=1.1Beta.rar"});
}

// The 43 controls that Tab visits, each named once, starting with sBitBtn1. The order is not that
// of the numbers: sBitBtn3 comes after sBitBtn9. A control that joins or leaves the tab chain has
// to be added or removed here too.
static const QStringList &tabOrder()
{
    // The designed order of the buttons, then the pictures and links.
    static const QStringList order{
        "sBitBtn1",  "sBitBtn2",  "sBitBtn4",  "sBitBtn5",  "sBitBtn6",  "sBitBtn7",  "sBitBtn8",
        "sBitBtn9",  "sBitBtn3",  "sBitBtn10", "sBitBtn11", "sBitBtn12", "sBitBtn14", "sBitBtn15",
        "sBitBtn13", "sBitBtn23", "sBitBtn24", "sBitBtn25", "sBitBtn26", "sBitBtn27", "sBitBtn28",
        "sBitBtn29", "sBitBtn30", "sBitBtn31", "sBitBtn32", "sBitBtn33", "sBitBtn34", "sBitBtn35",
        "sBitBtn36", "sBitBtn37", "sBitBtn38", "sBitBtn39", "sBitBtn40", "sBitBtn41", "sBitBtn42",
        "sBitBtn16", "sBitBtn17", "sBitBtn18", "Image1",    "Image2",    "Image3",    "Label3",
        "Label4"};
    return order;
}

void TestKeyboard::tabFollowsTabOrder()
{
    focus("sBitBtn1");
    // The starting control is noted before the first key, so 43 presses give 44 names: the whole
    // order, then sBitBtn1 again because the chain is a ring.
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
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab.
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    // Going back from the first control wraps round to the last one.
    QCOMPARE(focusedName(), QStringLiteral("Label4"));
    focus("Image1");
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    // The step from the first picture back to the last button checks the place where the two
    // groups meet.
    QCOMPARE(focusedName(), QStringLiteral("sBitBtn18"));
}

void TestKeyboard::picturesAndLinksArePressedWithKeys_data()
{
    QTest::addColumn<QString>("name");
    // The key is stored as an int and cast back to Qt::Key when it is sent.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("opens"); // an address, or the start of a message
    QTest::newRow("banner, Enter") << "Image1" << int(Qt::Key_Return) << "http://tovix-cms.ru";
    QTest::newRow("Tremko, space")
        << "Label3" << int(Qt::Key_Space) << "http://tovix-cms.ru/users/info/1/";
    QTest::newRow("KEF7, keypad Enter")
        << "Label4" << int(Qt::Key_Enter) << "http://tovix-cms.ru/users/info/274/";
    QTest::newRow("donation, space") << "Image2" << int(Qt::Key_Space) << "R ";
    QTest::newRow("thanks, Enter") << "Image3" << int(Qt::Key_Return) << "Сказать спасибо";
}

void TestKeyboard::picturesAndLinksArePressedWithKeys()
{
    QFETCH(QString, name);
    QFETCH(int, key);
    QFETCH(QString, opens);
    focus(qPrintable(name));
    // The focus ring is drawn: the focused control looks different.
    auto *control = Form1->findChild<QWidget *>(name);
    // Grabbed once with the focus and once without; the two images must differ. The focus is then
    // put back, because the key press below needs it.
    const QImage focused = control->grab().toImage();
    Form1->findChild<QWidget *>(QStringLiteral("sBitBtn1"))->setFocus();
    QVERIFY(control->grab().toImage() != focused);
    focus(qPrintable(name));

    UrlRecorder browser;
    QString message;
    // Anything that is not an address is the start of a message. The reader is set up before the
    // key is sent, since the box opens because of that key.
    if (!opens.startsWith(QLatin1String("http")))
        whenMessageBoxOpens([&](TMessageForm *box) { message = box->text(); });
    // Key_Enter is sent with the keypad modifier, as a keyboard would send it; Return and Space go
    // without.
    QTest::keyClick(Form1->windowHandle(), Qt::Key(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    if (opens.startsWith(QLatin1String("http"))) {
        QCOMPARE(browser.received, QByteArrayList{opens.toLatin1()});
    } else {
        // The text arrives when the box has opened, which may be after the key click returns, so
        // it is waited for.
        QTRY_VERIFY(message.startsWith(opens));
        QVERIFY(browser.received.isEmpty());
        // Back on the picture that opened it.
        QTRY_COMPARE(focusedName(), name);
    }
}

void TestKeyboard::escapeClosesTheOtherWindows_data()
{
    // Window numbers count from 1, as in the names of the forms.
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("opener"); // on the main window, or the overview
    QTest::newRow("Form2") << 2 << "sBitBtn37";
    QTest::newRow("Form3") << 3 << "sBitBtn16";
    QTest::newRow("Form10") << 10 << "sBitBtn17";
    QTest::newRow("Form4") << 4 << "sButton1";
    QTest::newRow("Form5") << 5 << "sButton4";
    QTest::newRow("Form6") << 6 << "sButton6";
    QTest::newRow("Form7") << 7 << "sButton2";
    QTest::newRow("Form8") << 8 << "sButton3";
    QTest::newRow("Form9") << 9 << "sButton5";
}

void TestKeyboard::escapeClosesTheOtherWindows()
{
    QFETCH(int, window);
    QFETCH(QString, opener);
    // The prefix of the opener tells its window: sBitBtn37 is looked up on Form1, sButton1 on
    // Form3. The cast gives both branches the type TForm *, since the two forms have different
    // classes.
    TForm *from = opener.startsWith(QLatin1String("sBitBtn")) ? static_cast<TForm *>(Form1) : Form3;
    if (from == Form3) {
        Form3->Show();
        QVERIFY(QTest::qWaitForWindowActive(Form3));
    }
    auto *button = from->findChild<QWidget *>(opener);
    QVERIFY(button);
    button->setFocus(Qt::OtherFocusReason);
    UrlRecorder browser;
    // The window is opened from the keyboard too, which leaves the focus on the button that must
    // get it back later.
    QTest::keyClick(from->windowHandle(), Qt::Key_Space);
    TForm *shown = allForms().at(window - 1);
    QVERIFY(QTest::qWaitForWindowActive(shown));

    QTest::keyClick(shown->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!shown->isVisible());
    // Asks the application this time: it has a focus widget only in the active window, so this
    // also shows that the opener's window is active again.
    QTRY_COMPARE(QApplication::focusWidget(), button);
    QVERIFY(browser.received.isEmpty());
    if (from == Form3)
        Form3->close();
    // Every row leaves the main window active for the next one.
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void TestKeyboard::windowMenu_data()
{
    QTest::addColumn<int>("window"); // 0 for a message box
    QTest::addColumn<bool>("byKeyboard");
    // The texts of the enabled entries, joined by spaces in menu order. This works because each
    // entry is a single word.
    QTest::addColumn<QString>("enabled");
    QTest::newRow("main window, Alt+Space")
        << 1 << true << "Переместить Размер Свернуть Развернуть Закрыть";
    QTest::newRow("licence, right click")
        << 10 << false << "Переместить Размер Свернуть Развернуть Закрыть";
    QTest::newRow("message box, Alt+Space") << 0 << true << "Переместить Закрыть";
}

void TestKeyboard::windowMenu()
{
    QFETCH(int, window);
    QFETCH(bool, byKeyboard);
    QFETCH(QString, enabled);
    // Opens the window menu of a form, notes its entries and compares them. A failed check inside
    // returns from the lambda, not from the test.
    auto check = [&](TForm *form) {
        QStringList items;
        QStringList on;
        // The menu runs its own loop: looked at once it is up.
        QTimer poll;
        poll.setInterval(10);
        // The slot writes to locals of the lambda by reference. The timer is local as well, so it
        // cannot fire after they are gone.
        connect(&poll, &QTimer::timeout, form, [&] {
            QMenu *menu = form->windowMenu()->openMenu();
            if (!menu || !menu->isVisible())
                return;
            // Stopped before reading, so that a second tick cannot add the entries again.
            poll.stop();
            for (QAction *a : menu->actions()) {
                if (a->isSeparator())
                    continue;
                items << a->text();
                if (a->isEnabled())
                    on << a->text();
            }
            // Closing the menu ends its loop and lets the event that opened it return; until then
            // the comparisons below are not reached.
            menu->close();
        });
        // Started before the menu opens, because the call that opens it does not return while the
        // menu is up.
        poll.start();
        if (byKeyboard) {
            QTest::keyClick(form->windowHandle(), Qt::Key_Space, Qt::AltModifier);
        } else {
            QWidget *bar = form->captionBar();
            // Takes both the position inside the bar and the same point on the screen, as a real
            // right click would carry them.
            QContextMenuEvent click(QContextMenuEvent::Mouse, bar->rect().center(),
                                    bar->mapToGlobal(bar->rect().center()));
            QApplication::sendEvent(bar, &click);
        }
        // All six entries must be there for every window; only which of them are enabled differs.
        // A message box lists six but enables two.
        QCOMPARE(items,
                 QString("Восстановить Переместить Размер Свернуть Развернуть Закрыть").split(' '));
        QCOMPARE(on.join(' '), enabled);
    };
    if (window == 0) {
        // Registered before the click that opens the box, so that the check runs while the box is
        // up.
        whenMessageBoxOpens([&](TMessageForm *box) {
            QVERIFY(QTest::qWaitForWindowActive(box));
            check(box);
        });
        Form1->Image3Click();
        return;
    }
    TForm *form = allForms().at(window - 1);
    form->Show();
    QVERIFY(QTest::qWaitForWindowActive(form));
    UrlRecorder browser;
    check(form);
    // Alt+Space does not press the focused button.
    QVERIFY(browser.received.isEmpty());
    if (form != Form1)
        form->close();
}

void TestKeyboard::windowMenuMovesAndSizesWithArrows()
{
    Form10->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form10));
    const QRect before = Form10->geometry();
    // Called directly, without going through the menu; from here on the arrow keys move the
    // window.
    KeyboardMoveSize::start(Form10, KeyboardMoveSize::Move);
    QTest::keyClick(Form10->windowHandle(), Qt::Key_Right);
    QTest::keyClick(Form10->windowHandle(), Qt::Key_Down);
    QTest::keyClick(Form10->windowHandle(), Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(Form10->windowHandle(), Qt::Key_Return);
    // Right and Down add one step each and Ctrl+Left takes back a single pixel, so with x and y
    // counted from the start the result is (step - 1, step).
    QTRY_COMPARE(Form10->pos(),
                 before.topLeft() + QPoint(KeyboardMoveSize::step - 1, KeyboardMoveSize::step));
    // Return must end the move before sizing can start on the same window.
    QTRY_VERIFY(!KeyboardMoveSize::running());

    // Escape is measured against this geometry, taken after the move, not against the one at the
    // start.
    const QRect moved = Form10->geometry();
    KeyboardMoveSize::start(Form10, KeyboardMoveSize::Size);
    QTest::keyClick(Form10->windowHandle(), Qt::Key_Up);
    // Up makes the window one step lower. Waiting for this first proves that Escape has something
    // to undo.
    QTRY_COMPARE(Form10->height(), moved.height() - KeyboardMoveSize::step);
    QTest::keyClick(Form10->windowHandle(), Qt::Key_Escape);
    QTRY_COMPARE(Form10->geometry(), moved);
    Form10->close();
}

void TestKeyboard::typeToFindShowsItselfAndTakesSpaces_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QByteArrayList>("enterOpens");
    // An empty list means that Enter opens a window, Form2, and not an address.
    QTest::newRow("наша к") << "наша к"
                            << "sBitBtn37" << QByteArrayList{};
    QTest::newRow("cms tovix 0.9.9")
        << "cms tovix 0.9.9"
        << "sBitBtn32"
        << QByteArrayList{"http://download.tovix-cms.ru/givecms.php?version=0.9.93.rar"};
    QTest::newRow("cms tovix 1.1 b")
        << "cms tovix 1.1 b"
        << "sBitBtn27"
        << QByteArrayList{"http://download.tovix-cms.ru/givecms.php?version=1.1Beta.rar"};
}

void TestKeyboard::typeToFindShowsItselfAndTakesSpaces()
{
    QFETCH(QString, typed);
    QFETCH(QString, found);
    QFETCH(QByteArrayList, enterOpens);
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    focus("sBitBtn13"); // "Докума", a button a space would press
    UrlRecorder browser;
    for (const QChar c : typed) {
        // A space is sent with its real key code, the one that would press a button. Other
        // characters carry code 0 and are known only by their text.
        const int key = c == ' ' ? int(Qt::Key_Space) : 0;
        QTest::sendKeyEvent(QTest::Click, Form1->windowHandle(), Qt::Key(key), c, Qt::NoModifier);
    }
    QCOMPARE(focusedName(), found);
    QVERIFY(browser.received.isEmpty()); // no space pressed anything
    QCOMPARE(Form1->captionBar()->caption(), QStringLiteral("CMS Tovix — поиск: ") + typed);
    // The description of the caption bar, which assistive tools read, must name the button that
    // was found.
    const QString announced =
        QAccessible::queryAccessibleInterface(Form1->captionBar())->text(QAccessible::Description);
    QVERIFY2(announced.contains(Form1->findChild<QAbstractButton *>(found)->text()),
             qPrintable(announced));

    // Return presses the button the search moved to, not sBitBtn13, where the typing began.
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Return);
    QCOMPARE(browser.received, enterOpens);
    if (enterOpens.isEmpty()) {
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        Form2->close();
    }
    // Enter ends the search: the caption is the window's again.
    QCOMPARE(Form1->captionBar()->caption(), QStringLiteral("CMS Tovix"));
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    // A space with no search running presses the focused button, as before.
    focus("sBitBtn1");
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Space);
    // The recorder has been collecting since before the search, so the forum's address comes after
    // whatever Enter opened.
    QCOMPARE(browser.received, enterOpens + QByteArrayList{"http://tovix-cms.ru/forum/"});
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"

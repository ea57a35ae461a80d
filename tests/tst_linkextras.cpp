/*
 * Tests the main window's links through ways other than a plain click: tool tip, context menu,
 * keyboard and accessibility interface, plus a long run of fast clicks. Expected addresses come
 * from the shared catalogue, clipboard text is read back directly, and opened pages are caught by
 * a UrlRecorder that lives as long as the check needs it. Keyboard tests first make Form1 the
 * active window, because focus works only there. Some actions are queued or run inside a menu's
 * event loop, so the order of setting up and triggering matters.
 */
#include "CatalogueAddresses.h"
#include "LauncherTestCase.h"
#include "UrlRecorder.h"

#include "forms/TImage.h"
#include "forms/TLabel.h"
#include "forms/TMessageForm.h"
#include "info/Unit3.h"
#include "launcher/Unit1.h"
#include "skin/TCaptionBar.h"
#include "skin/TCaptionButton.h"
#include "skin/TsBitBtn.h"

#include <QtTest>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QClipboard>
#include <QMenu>

namespace {

// Finds a control of whatever widget class, so pictures and labels can be looked up as well as
// buttons.
QWidget *control(const char *name)
{
    return Form1->findChild<QWidget *>(QString::fromLatin1(name));
}

// Gives null when the name belongs to a widget that is not a TsBitBtn, as well as when there is no
// such name.
TsBitBtn *button(const char *name)
{
    return Form1->findChild<TsBitBtn *>(QString::fromLatin1(name));
}

// Opens the control's context menu and picks `actionText` from it.
QStringList pickFromContextMenu(QWidget *target, const QString &actionText)
{
    // The timer has to be set before the signal is emitted: its lambda runs in the open menu's own
    // event loop, while the emit below has not yet returned. That is how `offered` is filled, by
    // reference, before it is handed back.
    QStringList offered;
    QTimer::singleShot(0, qApp, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction *action : menu->actions()) {
            offered << action->text();
            if (action->text() == actionText)
                menu->setActiveAction(action);
        }
        // setActiveAction only highlights the entry; Return triggers it and closes the menu, which
        // lets the emit below return.
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // The signal is emitted directly, with no right click behind it, so callers have to check the
    // context menu policy themselves.
    emit target->customContextMenuRequested(target->rect().center());
    return offered;
}

// Types `text` into the focused widget of `window`, one key per character,
// as a keyboard layout with those letters would.
void typeText(QWidget *window, const QString &text)
{
    for (const QChar c : text) {
        // The focus is read again for each character, because the character before may have moved
        // it to another button.
        QWidget *target = window->focusWidget() ? window->focusWidget() : window;
        // The letter travels as the event's text. QTest::keyClick takes a key code or a single
        // char, which cannot carry a Cyrillic letter.
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

// What link-launcher users expect beyond the buttons themselves: tool tips,
// context menus, copying, accessibility, type to find, and clicks that are
// never lost.
class TestLinkExtras : public LauncherTestCase
{
    Q_OBJECT

private slots:
    void everyLinkControlShowsItsAddress();
    void contextMenuOpensAndCopies_data();
    void contextMenuOpensAndCopies();
    void ctrlCCopiesTheFocusedLinkButton();
    void buttonsAreNamedByTheirCaptions();
    void picturesAreNamedAndDescribed();
    void picturesAndNicknamesCanBePressed_data();
    void picturesAndNicknamesCanBePressed();
    void donationPictureCanBePressed();
    void captionButtonsAreNamed();
    void typeToFind();
    void typeToFindLeavesEnterAndEscAlone();
    void rapidClicksAreNeitherLostNorDoubled();
};

void TestLinkExtras::everyLinkControlShowsItsAddress()
{
    for (const CatalogueAddress &known : catalogueAddresses()) {
        QWidget *w = control(known.control);
        QVERIFY2(w, known.control);
        QCOMPARE(w->toolTip(), QString::fromLatin1(known.address));
    }
    // Controls that open windows carry no address.
    for (const char *name : {"sBitBtn16", "sBitBtn17", "sBitBtn37"})
        QVERIFY2(button(name)->toolTip().isEmpty(), name);
}

void TestLinkExtras::contextMenuOpensAndCopies_data()
{
    QTest::addColumn<QByteArray>("name");
    // One row for each kind of link control: a button, a picture and a label.
    QTest::newRow("button") << QByteArray("sBitBtn42");
    QTest::newRow("banner") << QByteArray("Image1");
    QTest::newRow("nickname") << QByteArray("Label4");
}

void TestLinkExtras::contextMenuOpensAndCopies()
{
    QFETCH(QByteArray, name);
    QWidget *target = control(name.constData());
    const QString address = QString::fromLatin1(catalogueAddress(name));
    QVERIFY(!address.isEmpty());
    // Qt turns a right click into customContextMenuRequested only under this policy, and the
    // helper skips that step.
    QCOMPARE(target->contextMenuPolicy(), Qt::CustomContextMenu);

    // Emptied first, so that the address found later can only come from the menu's copy entry.
    QGuiApplication::clipboard()->clear();
    const QStringList offered = pickFromContextMenu(target, QStringLiteral("Копировать адрес"));
    QCOMPARE(offered, (QStringList{QStringLiteral("Открыть"), QStringLiteral("Копировать адрес")}));
    QCOMPARE(QGuiApplication::clipboard()->text(), address);

    UrlRecorder browser;
    pickFromContextMenu(target, QStringLiteral("Открыть"));
    QCOMPARE(browser.received, QByteArrayList{address.toLatin1()});
}

void TestLinkExtras::ctrlCCopiesTheFocusedLinkButton()
{
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    // A marker text shows whether the key press changed the clipboard. It is set again for the
    // second button, where it must survive.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    button("sBitBtn27")->setFocus();
    QTest::keyClick(button("sBitBtn27"), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("http://download.tovix-cms.ru/givecms.php?version=1.1Beta.rar"));

    // A button that opens a window has no address to copy.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    button("sBitBtn16")->setFocus();
    QTest::keyClick(button("sBitBtn16"), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

void TestLinkExtras::buttonsAreNamedByTheirCaptions()
{
    for (TsBitBtn *b : Form1->findChildren<TsBitBtn *>()) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(b);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Button);
        QCOMPARE(face->text(QAccessible::Name), b->text());
    }
    // The loop checks only buttons that exist, so Form3's controls must be built first. The next
    // test calls this too, so that each can run alone, and a repeated call has to be harmless.
    Form3->buildControls();
    for (QPushButton *b : Form3->findChildren<QPushButton *>())
        QCOMPARE(QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name), b->text());
}

void TestLinkExtras::picturesAreNamedAndDescribed()
{
    Form3->buildControls();
    for (TForm *form : QList<TForm *>{Form1, Form3}) {
        for (TImage *image : form->findChildren<TImage *>()) {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(image);
            QVERIFY(face);
            QCOMPARE(face->role(), QAccessible::Graphic);
            QVERIFY2(!face->text(QAccessible::Name).isEmpty(), qPrintable(image->objectName()));
            QVERIFY2(!face->text(QAccessible::Description).isEmpty(),
                     qPrintable(image->objectName()));
        }
    }
    // The module pictures do nothing when clicked, so they offer no action.
    auto *module = Form3->findChild<TImage *>(QStringLiteral("Image1"));
    // Both forms have an Image1. The one on Form1 is the banner, which does offer a press action;
    // this one belongs to Form3.
    QVERIFY(
        QAccessible::queryAccessibleInterface(module)->actionInterface()->actionNames().isEmpty());
}

void TestLinkExtras::picturesAndNicknamesCanBePressed_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("role");
    QTest::newRow("banner") << QByteArray("Image1") << int(QAccessible::Graphic);
    QTest::newRow("Tremko") << QByteArray("Label3") << int(QAccessible::Link);
    QTest::newRow("KEF7") << QByteArray("Label4") << int(QAccessible::Link);
}

void TestLinkExtras::picturesAndNicknamesCanBePressed()
{
    QFETCH(QByteArray, name);
    QFETCH(int, role);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control(name.constData()));
    QVERIFY(face);
    QCOMPARE(int(face->role()), role);
    QAccessibleActionInterface *actions = face->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Only the labels show a text to compare the name with. The cast relies on each Link row
    // naming a TLabel, so a row for a link of another class would need its own check.
    if (role == QAccessible::Link)
        QCOMPARE(face->text(QAccessible::Name),
                 static_cast<TLabel *>(control(name.constData()))->text());

    UrlRecorder browser;
    actions->doAction(QAccessibleActionInterface::pressAction());
    // Queued, as a button's press is.
    QTRY_COMPARE(browser.received, QByteArrayList{catalogueAddress(name)});

    // The plain credit labels stay static text.
    QCOMPARE(QAccessible::queryAccessibleInterface(control("Label1"))->role(),
             QAccessible::StaticText);
}

void TestLinkExtras::donationPictureCanBePressed()
{
    // The call returns before the box opens, so that the caller (a screen
    // reader) is not held while the box is up.
    QAccessible::queryAccessibleInterface(control("Image2"))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    // Nothing has run the event loop since the call, so a box that is already up would mean the
    // press was not queued.
    QVERIFY(!QApplication::activeModalWidget());
    bool opened = false;
    // Setting this up after the press is early enough: the queued press is not delivered until
    // QTRY_VERIFY runs the event loop, and `opened` stays in scope until then.
    whenMessageBoxOpens([&](TMessageForm *box) { opened = box->text().startsWith('R'); });
    QTRY_VERIFY(opened);
}

void TestLinkExtras::captionButtonsAreNamed()
{
    // The order matters: minimise, maximise, close, as in the loop below.
    const QStringList expected{QStringLiteral("Свернуть"), QStringLiteral("Развернуть"),
                               QStringLiteral("Закрыть")};
    QStringList names;
    for (TCaptionButton *b :
         {Form1->captionBar()->minimizeButton(), Form1->captionBar()->maximizeButton(),
          Form1->captionBar()->closeButton()})
        names << QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name);
    QCOMPARE(names, expected);
}

void TestLinkExtras::typeToFind()
{
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    button("sBitBtn13")->setFocus(); // "Докума", away from the forum
    // The pauses in these tests rely on a search ending in less than 1100 ms. Letters left from an
    // earlier search would otherwise be joined to the new ones.
    QTest::qWait(1100);              // no search running

    // "фо" fits both "Форум" and "Фото", and the focus is expected on the first. "т" narrows the
    // search to "Фото", and Backspace widens it to "фо" again.
    typeText(Form1, QStringLiteral("фо"));
    QCOMPARE(Form1->focusWidget(), button("sBitBtn1")); // "Форум"
    typeText(Form1, QStringLiteral("т"));
    QCOMPARE(Form1->focusWidget(), button("sBitBtn2")); // "Фото"
    QTest::keyClick(Form1->focusWidget(), Qt::Key_Backspace);
    QCOMPARE(Form1->focusWidget(), button("sBitBtn1"));
    // A letter that matches nothing changes nothing, and the search goes on.
    typeText(Form1, QStringLiteral("ж"));
    QCOMPARE(Form1->focusWidget(), button("sBitBtn1"));
    // The refused "ж" must not stay in the search text: "фо" and "т" give "фот", while "фожт"
    // would match no caption.
    typeText(Form1, QStringLiteral("т"));
    QCOMPARE(Form1->focusWidget(), button("sBitBtn2"));

    // After a pause a new search starts; case does not matter.
    QTest::qWait(1100);
    // If the old "фот" were still kept, these letters would extend it, match nothing and leave the
    // focus on "Фото".
    typeText(Form1, QStringLiteral("ФОР"));
    QCOMPARE(Form1->focusWidget(), button("sBitBtn1"));
    QTest::qWait(1100);
    typeText(Form1, QStringLiteral("cms"));
    // The expected caption starts with the letters; one such as "Шаблоны Tovix CMS" merely holds
    // them further in.
    QCOMPARE(Form1->focusWidget(), button("sBitBtn23")); // first download in tab order
}

void TestLinkExtras::typeToFindLeavesEnterAndEscAlone()
{
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QTest::qWait(1100);
    // The keys below are sent while this search is still fresh, which is the moment when it could
    // swallow them.
    typeText(Form1, QStringLiteral("нов"));
    QCOMPARE(Form1->focusWidget(), button("sBitBtn4")); // "Новости"
    UrlRecorder browser;
    QTest::keyClick(Form1->focusWidget(), Qt::Key_Return);
    QTest::keyClick(Form1->focusWidget(), Qt::Key_Escape);
    // Return opens the news page of the button the search has focused. Escape opens the chat page,
    // wherever the focus is.
    QCOMPARE(browser.received,
             (QByteArrayList{"http://tovix-cms.ru/news/", "http://tovix-cms.ru/chat/"}));
}

void TestLinkExtras::rapidClicksAreNeitherLostNorDoubled()
{
    UrlRecorder browser;
    // Going round four different links makes a swapped, lost or doubled click show up in the
    // order: 200 clicks give each link 50 turns.
    const QList<TsBitBtn *> links{button("sBitBtn1"), button("sBitBtn30"), button("sBitBtn36"),
                                  button("sBitBtn27")};
    QByteArrayList expected;
    for (int i = 0; i < 200; ++i) {
        TsBitBtn *target = links.at(i % links.size());
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
        expected << catalogueAddress(target->objectName().toLatin1());
    }
    // Comparing the counts first gives a short message when clicks are lost or doubled, before the
    // lists are compared entry by entry.
    QCOMPARE(browser.received.size(), 200);
    QCOMPARE(browser.received, expected);
}

QTEST_MAIN(TestLinkExtras)
#include "tst_linkextras.moc"

/*
 * Queries QAccessible interfaces directly and compares the role, name and description that widgets
 * report with fixed texts or with the window's own title. Most slots only read. The caption bar
 * slot also presses buttons through the action interface and waits for the window to change state,
 * so its steps depend on order: show, maximise, restore, close.
 */
#include "AllForms.h"
#include "LauncherTestCase.h"

#include "forms/TForm.h"
#include "forms/TMessageForm.h"
#include "info/Unit10.h"
#include "info/Unit2.h"
#include "launcher/LinkTable.h"
#include "launcher/Unit1.h"
#include "skin/TCaptionBar.h"
#include "skin/TCaptionButton.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QRegularExpression>
#include <QtTest>

// What a screen reader is told, asked in the process; tests/a11y asks the
// same over the accessibility bus, from outside.
class TestAccessibility : public LauncherTestCase
{
    Q_OBJECT

private slots:
    void windowsAreFramesNamedByTheirCaptions();
    void messageBoxIsAnAlertWithItsText();
    void captionBarIsATitleBarWithPressableButtons();
    void pageOpenersSayWhatTheyOpen();
    void snippetBoxIsNamed();
};

void TestAccessibility::windowsAreFramesNamedByTheirCaptions()
{
    for (TForm *form : allForms()) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(form);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Window);
        QCOMPARE(face->text(QAccessible::Name), form->windowTitle());
    }
}

void TestAccessibility::messageBoxIsAnAlertWithItsText()
{
    // The text goes in with a carriage return and is expected back with a newline, so the
    // conversion of line breaks is covered too.
    TMessageForm box(QStringLiteral("Первая строка\rвторая"), Form1);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&box);
    QCOMPARE(face->role(), QAccessible::AlertMessage);
    // The name is the box's fixed caption; the message itself is expected in the description.
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("CMS Tovix"));
    QCOMPARE(face->text(QAccessible::Description), QStringLiteral("Первая строка\nвторая"));
}

void TestAccessibility::captionBarIsATitleBarWithPressableButtons()
{
    // The window has to be on screen first, because the later checks watch it maximise, restore
    // and disappear.
    Form10->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form10));
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(Form10->captionBar());
    QCOMPARE(bar->role(), QAccessible::TitleBar);
    QCOMPARE(bar->text(QAccessible::Name), QStringLiteral("ЛИЦЕНЗИОННОЕ СОГЛАШЕНИЕ"));
    QCOMPARE(bar->parent()->object(), Form10);

    QStringList names;
    for (int i = 0; i < bar->childCount(); ++i) {
        QAccessibleInterface *button = bar->child(i);
        QCOMPARE(button->role(), QAccessible::Button);
        names << button->text(QAccessible::Name);
    }
    // The list is compared in order, so swapping two buttons fails as surely as renaming one.
    QCOMPARE(names, (QStringList{"Свернуть", "Развернуть", "Закрыть"}));

    QAccessibleInterface *maximize =
        QAccessible::queryAccessibleInterface(Form10->captionBar()->maximizeButton());
    // The press goes through the action interface without a mouse event. The window state may
    // change only after events are processed, hence the polling QTRY checks.
    maximize->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(Form10->isMaximized());
    // The same button was named "Развернуть" above: the name has to follow the window state.
    QTRY_COMPARE(maximize->text(QAccessible::Name), QStringLiteral("Восстановить"));
    maximize->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(!Form10->isMaximized());

    QAccessible::queryAccessibleInterface(Form10->captionBar()->closeButton())
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(!Form10->isVisible());
}

void TestAccessibility::pageOpenersSayWhatTheyOpen()
{
    QStringList controls;
    for (const auto &entry : LinkTable::entries)
        controls << QString::fromLatin1(entry.control);
    controls << "sBitBtn16"
             << "sBitBtn17"
             << "sBitBtn37";
    // Needs four lower-case Russian letters in a row, so "HTML" does not count but "Модули" does,
    // through "одули". The letter ё is listed separately because it lies outside the range а-я in
    // Unicode.
    const QRegularExpression russianWord(QStringLiteral("[а-яё]{4,}"));
    for (const QString &name : controls) {
        auto *control = Form1->findChild<QWidget *>(name);
        QVERIFY2(control, qPrintable(name));
        const QString description =
            QAccessible::queryAccessibleInterface(control)->text(QAccessible::Description);
        QVERIFY2(description.contains(russianWord), qPrintable(name + ": " + description));
        // An address followed by Russian words would pass the check above, so a description that
        // starts with one is ruled out here.
        QVERIFY2(!description.startsWith(QLatin1String("http")), qPrintable(name));
    }
}

void TestAccessibility::snippetBoxIsNamed()
{
    // The controls are built before the lookup, so this slot does not rely on another one having
    // done it.
    Form2->buildControls();
    auto *memo = Form2->findChild<QWidget *>(QStringLiteral("sMemo1"));
    QVERIFY(memo);
    QCOMPARE(QAccessible::queryAccessibleInterface(memo)->text(QAccessible::Name),
             QStringLiteral("HTML-код кнопки для сайта"));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"

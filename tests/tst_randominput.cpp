/*
 * Drives the whole launcher with seeded random input and then checks what is left of it.
 * initTestCase seeds the generator and starts the launcher; survivesRandomUse then picks a window
 * that is on screen at each step and hands it to one of the input methods, or closes or re-shows
 * one. These methods share one generator, so the order of draws is part of what a run number
 * repeats: adding, removing or reordering a draw changes the input that follows. The checks after
 * the loop cover windows, opened addresses and the memo's text.
 */
#include "LauncherTestCase.h"
#include "UrlRecorder.h"

#include "forms/TMessageForm.h"
#include "info/Unit10.h"
#include "info/Unit2.h"
#include "info/Unit3.h"
#include "info/Unit4.h"
#include "info/Unit5.h"
#include "info/Unit6.h"
#include "info/Unit7.h"
#include "info/Unit8.h"
#include "info/Unit9.h"
#include "launcher/LinkTable.h"
#include "launcher/Unit1.h"
#include "skin/TCaptionBar.h"
#include "skin/TCaptionButton.h"
#include "skin/TsMemo.h"

#include "AllForms.h"

#include <QtTest>

#include <QRandomGenerator>

namespace {

// Message boxes are modal: whatever opens one gets it closed from inside its
// own event loop.
void closeMessageBoxesSoon()
{
    // Queued rather than run now, because the box does not exist yet. Callers arm this before
    // sending input: a box that blocks inside the click runs the timer from its own loop. If no
    // box opens, the timer finds nothing to close.
    QTimer::singleShot(0, qApp, [] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<TMessageForm *>(w); box && box->isVisible())
                box->close();
        }
    });
}

} // namespace

// Thousands of random clicks, keys, caption-button presses, border drags,
// closes and re-shows over all ten windows. Each run prints its number; run
// again with RANDOM_INPUT_RUN=<that number> to repeat exactly that input.
class TestRandomInput : public LauncherTestCase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void survivesRandomUse();

private:
    QRandomGenerator random_;
    // Gives 0 to bound - 1, so bound must be positive; a list's size can be passed directly to get
    // a valid index.
    int pick(int bound) { return int(random_.bounded(bound)); }
    void clickSomewhere(TForm *form);
    void pressKey(TForm *form);
    void pressCaptionButton(TForm *form);
    void dragBorder(TForm *form);
};

void TestRandomInput::initTestCase()
{
    quint32 run = QRandomGenerator::system()->generate();
    if (qEnvironmentVariableIsSet("RANDOM_INPUT_RUN"))
        run = quint32(qEnvironmentVariableIntValue("RANDOM_INPUT_RUN"));
    random_ = QRandomGenerator(run);
    qInfo("run %u (repeat it with RANDOM_INPUT_RUN=%u)", run, run);
    startLauncher();
}

void TestRandomInput::clickSomewhere(TForm *form)
{
    // The point can fall on a label, a button or bare background; where no child lies under it,
    // the form itself takes the click.
    const QPoint at(pick(form->width()), pick(form->height()));
    QWidget *target = form->childAt(at);
    if (!target)
        target = form;
    // The click is delivered in the target's own coordinates: for a child at (40, 30) in the form,
    // the form's point (50, 35) becomes (10, 5).
    const QPoint local = target->mapFrom(form, at);
    closeMessageBoxesSoon();
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, local);
}

void TestRandomInput::pressKey(TForm *form)
{
    struct Key
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    static const Key keys[] = {
        {Qt::Key_Tab, Qt::NoModifier},       {Qt::Key_Backtab, Qt::ShiftModifier},
        {Qt::Key_Return, Qt::NoModifier},    {Qt::Key_Space, Qt::NoModifier},
        {Qt::Key_Escape, Qt::NoModifier},    {Qt::Key_A, Qt::ControlModifier},
        {Qt::Key_V, Qt::ControlModifier},    {Qt::Key_C, Qt::ControlModifier},
        {Qt::Key_Backspace, Qt::NoModifier},
    };
    // The form's own focus widget is used, which is known even while another window is active.
    QWidget *target = form->focusWidget() ? form->focusWidget() : form;
    closeMessageBoxesSoon();
    // One press in three types a lowercase Cyrillic letter, from а to я without ё, as text with no
    // key code; the others come from the table.
    if (pick(3) == 0) {
        const QChar letter = QChar(u'а' + pick(32));
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(letter), Qt::NoModifier);
        return;
    }
    const Key &key = keys[pick(int(std::size(keys)))];
    QTest::keyClick(target, key.key, key.modifiers);
}

void TestRandomInput::pressCaptionButton(TForm *form)
{
    TCaptionBar *bar = form->captionBar();
    const QList<TCaptionButton *> buttons{bar->minimizeButton(), bar->maximizeButton(),
                                          bar->closeButton()};
    TCaptionButton *button = buttons.at(pick(3));
    // A hidden button is passed over, so such a step sends nothing, though its draw is still used
    // up.
    if (button->isVisible())
        QTest::mouseClick(button, Qt::LeftButton);
}

void TestRandomInput::dragBorder(TForm *form)
{
    // Left, right and bottom edges and the bottom right corner, one pixel in from the outermost
    // one so that the press still lands inside the form.
    const QList<QPoint> edges{QPoint(1, form->height() / 2),
                              QPoint(form->width() - 2, form->height() / 2),
                              QPoint(form->width() / 2, form->height() - 2),
                              QPoint(form->width() - 2, form->height() - 2)};
    const QPoint from = edges.at(pick(int(edges.size())));
    // Moves by -60 to 60 pixels on each axis, so a drag can shrink the window as well as enlarge
    // it.
    const QPoint to = from + QPoint(pick(121) - 60, pick(121) - 60);
    QTest::mousePress(form, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(form, (from + to) / 2);
    QTest::mouseMove(form, to);
    QTest::mouseRelease(form, Qt::LeftButton, Qt::NoModifier, to);
}

void TestRandomInput::survivesRandomUse()
{
    // Any warning is a failure, but the offscreen platform's own note that
    // it cannot raise windows, which Show asks of it.
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("^(?!This plugin does not support raise\\(\\)).*")));
    UrlRecorder browser;
    const QList<TForm *> forms = allForms();

    for (int step = 0; step < 4000; ++step) {
        // Collected anew at each step, since the step before may have closed, minimized or shown a
        // window.
        QList<TForm *> shown;
        for (TForm *form : forms) {
            if (form->isVisible() && !form->isMinimized())
                shown << form;
        }
        // With nothing on screen a window must be shown, or the pick below would have an empty
        // list. Otherwise about one step in twelve shows one, which also brings back closed
        // windows while others are still open.
        if (shown.isEmpty() || pick(12) == 0) {
            forms.at(pick(10))->Show();
            continue;
        }
        TForm *form = shown.at(pick(int(shown.size())));
        // Of the ten outcomes, four click, three press a key, and one each presses a caption
        // button, drags a border and closes the window.
        switch (pick(10)) {
        case 0:
        case 1:
        case 2:
        case 3:
            clickSomewhere(form);
            break;
        case 4:
        case 5:
        case 6:
            pressKey(form);
            break;
        case 7:
            pressCaptionButton(form);
            break;
        case 8:
            dragBorder(form);
            break;
        default:
            form->close();
            break;
        }
        if (step % 200 == 0)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();

    // Still exactly the ten windows, and no box left open.
    int formCount = 0;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Hidden boxes count too, because the list holds top-level widgets whether or not they are
        // visible.
        QVERIFY2(!qobject_cast<TMessageForm *>(w), "a message box is left");
        formCount += qobject_cast<TForm *>(w) != nullptr;
    }
    QCOMPARE(formCount, 10);
    QVERIFY(!QApplication::activeModalWidget());

    // Every hand-off went to an address of the catalogue.
    QSet<QByteArray> catalogue;
    for (const LinkTable::Entry &entry : LinkTable::entries)
        catalogue << QByteArray::fromStdString(LinkTable::addressOf(entry));
    // Without this, a run that opened no address would pass the loop below with nothing checked.
    QVERIFY(!browser.received.isEmpty());
    for (const QByteArray &address : std::as_const(browser.received))
        QVERIFY2(catalogue.contains(address), address.constData());

    // Whatever was typed into the memo survives closing and showing again.
    Form2->Show();
    auto *memo = Form2->findChild<TsMemo *>(QStringLiteral("sMemo1"));
    memo->setFocus();
    // Random input may have left a selection or the cursor mid-text; moving to the end clears
    // both, so the typed words are appended and replace nothing.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral(" kept"));
    const QString typed = memo->toPlainText();
    QVERIFY(typed.endsWith(QStringLiteral(" kept")));
    Form2->close();
    Form2->Show();
    QCOMPARE(memo->toPlainText(), typed);
}

QTEST_MAIN(TestRandomInput)
#include "tst_randominput.moc"

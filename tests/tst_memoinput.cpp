#include "LauncherTestCase.h"

#include "info/SiteButtonSnippet.h"
#include "info/Unit2.h"
#include "launcher/LinkTable.h"
#include "skin/TsMemo.h"

#include <QtTest>

#include <QClipboard>
#include <QMimeData>

namespace {

TsMemo *memo()
{
    return Form2->findChild<TsMemo *>(QStringLiteral("sMemo1"));
}

QString snippet()
{
    return SiteButtonSnippet::build(QString::fromLatin1(SiteAddress));
}

// One line without a single break: the hardest text to lay out.
QString unbrokenLine(qsizetype length)
{
    return QString(length, QLatin1Char('x'));
}

} // namespace

// The memo under input far larger than a snippet: what goes in is capped, so
// that editing stays quick and the program never freezes.
class TestMemoInput : public LauncherTestCase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void pasteIsCutAtTheCap_data();
    void pasteIsCutAtTheCap();
    void memoAnswersAtTheCap();
    void typedTextCountsAgainstTheCap_data();
    void typedTextCountsAgainstTheCap();
    void dropIsCutAtTheCap();
    void inputMethodIsCutAtTheCap();
};

void TestMemoInput::initTestCase()
{
    startLauncher();
    Form2->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
}

void TestMemoInput::init()
{
    memo()->setPlainText(snippet());
    memo()->setFocus();
    memo()->moveCursor(QTextCursor::End);
}

void TestMemoInput::pasteIsCutAtTheCap_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("overEverything");
    QTest::addColumn<QString>("expected");
    const qsizetype room = TsMemo::maxLength - snippet().size();
    const QString fourMegabytes = unbrokenLine(4 * 1024 * 1024);
    QTest::newRow("4 MB after the snippet")
        << fourMegabytes << false << snippet() + fourMegabytes.left(room);
    QTest::newRow("4 MB over all of it")
        << fourMegabytes << true << fourMegabytes.left(TsMemo::maxLength);
    // A character outside the basic plane is two code units: the cut falls
    // before it rather than between them.
    const QString face = QString::fromUtf8("\U0001F600");
    const QString straddling = unbrokenLine(room - 1) + face + face;
    QTest::newRow("cut inside a character")
        << straddling << false << snippet() + unbrokenLine(room - 1);
    const QString fitting = unbrokenLine(room);
    QTest::newRow("exactly what fits") << fitting << false << snippet() + fitting;
    QTest::newRow("a few words") << QStringLiteral(" и ещё") << false
                                 << snippet() + QStringLiteral(" и ещё");
}

void TestMemoInput::pasteIsCutAtTheCap()
{
    QFETCH(QString, pasted);
    QFETCH(bool, overEverything);
    QFETCH(QString, expected);
    if (overEverything)
        memo()->selectAll();
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(memo(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(memo()->toPlainText().size(), expected.size());
    QCOMPARE(memo()->toPlainText(), expected);
    QCOMPARE(memo()->textCursor().position(), expected.size());
}

void TestMemoInput::memoAnswersAtTheCap()
{
    QGuiApplication::clipboard()->setText(unbrokenLine(4 * 1024 * 1024));
    QTest::keyClick(memo(), Qt::Key_V, Qt::ControlModifier);
    const QString full = memo()->toPlainText();
    QCOMPARE(full.size(), TsMemo::maxLength);

    // Full: typing and new lines are refused, deleting is not.
    QTest::keyClick(memo(), Qt::Key_A);
    QTest::keyClick(memo(), Qt::Key_Return);
    QCOMPARE(memo()->toPlainText(), full);
    QTest::keyClick(memo(), Qt::Key_Backspace);
    QTest::keyClick(memo(), Qt::Key_A);
    QCOMPARE(memo()->toPlainText(), full.chopped(1) + QLatin1Char('a'));

    // A key over a selection replaces it, and undo brings the text back.
    QTest::keyClick(memo(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo(), Qt::Key_B);
    QCOMPARE(memo()->toPlainText(), QStringLiteral("b"));
    QTest::keyClick(memo(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(memo()->toPlainText(), full.chopped(1) + QLatin1Char('a'));
    QVERIFY(!memo()->grab().isNull());
}

void TestMemoInput::typedTextCountsAgainstTheCap_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("room");
    QTest::addColumn<bool>("fits");
    const int none = Qt::NoModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const QString face = QString::fromUtf8("\U0001F600");
    const QString joiner(QChar(0x200D));
    const QString softHyphen(QChar(0x00AD));
    const QString privateUse(QChar(0xE000));
    // A thumb with a skin tone: two characters outside the basic plane, as a
    // compose sequence or an emoji panel types them with one key.
    const QString thumb = QString::fromUtf8("\U0001F44D\U0001F3FD");
    struct Case
    {
        const char *name;
        QString typed;
        int modifiers;
        int room;
    };
    const QList<Case> cases{
        {"letter", QStringLiteral("a"), none, 1},
        {"emoji", face, none, 2},
        {"zero-width joiner", joiner, none, 1},
        {"joiner with Ctrl+Shift", joiner, ctrlShift, 1},
        {"soft hyphen", softHyphen, none, 1},
        {"private use", privateUse, none, 1},
        {"emoji with a skin tone", thumb, none, 4},
    };
    // Each key types where there is room for all of it, and nothing where
    // there is one place less: a character is never split, nor a key's text.
    for (const Case &c : cases) {
        QTest::addRow("%s, room for it", c.name) << c.typed << c.modifiers << c.room << true;
        QTest::addRow("%s, one place short", c.name)
            << c.typed << c.modifiers << c.room - 1 << false;
        QTest::addRow("%s, full", c.name) << c.typed << c.modifiers << 0 << false;
    }
}

void TestMemoInput::typedTextCountsAgainstTheCap()
{
    QFETCH(QString, typed);
    QFETCH(int, modifiers);
    QFETCH(int, room);
    QFETCH(bool, fits);
    const QString before = unbrokenLine(TsMemo::maxLength - room);
    memo()->setPlainText(before);
    memo()->moveCursor(QTextCursor::End);
    QTest::sendKeyEvent(QTest::Click, memo(), Qt::Key_unknown, typed,
                        Qt::KeyboardModifiers(modifiers));
    QCOMPARE(memo()->toPlainText(), fits ? before + typed : before);
}

void TestMemoInput::dropIsCutAtTheCap()
{
    QMimeData dropped;
    dropped.setText(unbrokenLine(4 * 1024 * 1024));
    const QPoint at = memo()->cursorRect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo()->viewport(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo()->viewport(), &drop);
    QCOMPARE(memo()->toPlainText().size(), TsMemo::maxLength);
    QVERIFY(memo()->toPlainText().contains(snippet().left(20)));
}

void TestMemoInput::inputMethodIsCutAtTheCap()
{
    QInputMethodEvent composed;
    composed.setCommitString(unbrokenLine(4 * 1024 * 1024));
    QApplication::sendEvent(memo(), &composed);
    QCOMPARE(memo()->toPlainText(), snippet() + unbrokenLine(TsMemo::maxLength - snippet().size()));
}

QTEST_MAIN(TestMemoInput)
#include "tst_memoinput.moc"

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

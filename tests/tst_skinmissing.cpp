/*
 * Activates a skin manager whose chosen name matches none of its registered skins, shows a form
 * with a button, and checks that the application keeps Fusion's style and palette. Warnings issued
 * between activation and the grab go through a message handler into one shared list, which is then
 * counted. The order matters: the collector is installed before activation and removed before the
 * first check.
 */
#include "LauncherTestCase.h"

#include "forms/TForm.h"
#include "skin/TsBitBtn.h"
#include "skin/TsSkinManager.h"
#include "skin/TsSkinStyle.h"

#include <QtTest>

#include <QStyle>

namespace {

QStringList warnings;

void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        warnings << message;
}

} // namespace

// A skin name that no internal skin carries: the program still runs, in the
// platform's plain look, and says once which skin is missing.
class TestSkinMissing : public LauncherTestCase
{
    Q_OBJECT

private slots:
    void initTestCase() { startApplication(); }
    void unknownSkinLeavesThePlainLook();
};

void TestSkinMissing::unknownSkinLeavesThePlainLook()
{
    TsSkinManager manager;
    TsInternalSkin stored;
    stored.name = QStringLiteral("Beijing Ext (internal)");
    stored.folder = QStringLiteral(":/skins/beijing-ext");
    manager.setInternalSkins({stored});
    manager.setSkinName(QStringLiteral("Nowhere Skin"));

    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    manager.setActive(true);

    TForm form;
    form.resize(300, 120);
    auto *button = new TsBitBtn(&form);
    button->setText(QStringLiteral("Форум"));
    button->setGeometry(20, 40, 140, 25);
    form.Show();
    const bool exposed = QTest::qWaitForWindowExposed(&form);
    const QImage painted = form.grab().toImage();
    // A failing QVERIFY or QCOMPARE returns from the function at once, so restoring the handler
    // any later could leave the collector installed.
    qInstallMessageHandler(previous);

    QVERIFY(exposed);
    QVERIFY(!painted.isNull());
    QVERIFY(!qobject_cast<TsSkinStyle *>(QApplication::style()));
    // Nor the skin's palette: the window background is Fusion's.
    QCOMPARE(QApplication::palette().color(QPalette::Window),
             QApplication::style()->standardPalette().color(QPalette::Window));
    QCOMPARE(QApplication::style()->name(), QStringLiteral("fusion"));

    const QStringList missing = warnings.filter(QStringLiteral("Nowhere Skin"));
    QCOMPARE(missing.size(), 1);
    // Warnings that mention raise() are left out of the total: with two of them the list holds 3,
    // and 3 - 2 leaves just the one about the skin.
    QCOMPARE(warnings.size() - int(warnings.filter(QStringLiteral("raise()")).size()), 1);
}

QTEST_MAIN(TestSkinMissing)
#include "tst_skinmissing.moc"

#include "LauncherTestCase.h"

#include "info/Unit10.h"
#include "info/Unit2.h"
#include "skin/TsMemo.h"

#include <QtTest>

#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The words of a menu item as the user reads them: without the mnemonic
// marker and the shortcut after the tab.
QString itemWords(const QAction *action)
{
    QString words = action->text().section(QLatin1Char('\t'), 0, 0);
    words.remove(QLatin1Char('&'));
    return words;
}

bool isRussian(const QString &words)
{
    bool cyrillic = false;
    for (const QChar c : words) {
        if (c.isLetter() && c.script() != QChar::Script_Cyrillic)
            return false;
        cyrillic = cyrillic || c.script() == QChar::Script_Cyrillic;
    }
    return cyrillic;
}

} // namespace

// The texts that Qt draws itself are Russian like the program's own, under
// any locale (the test runs under the C locale).
class TestQtTexts : public LauncherTestCase
{
    Q_OBJECT

private slots:
    void localeIsNotRussian();
    void contextMenuIsRussian_data();
    void contextMenuIsRussian();
};

void TestQtTexts::localeIsNotRussian()
{
    QVERIFY2(QLocale::system().language() != QLocale::Russian,
             "run under LANG=C (see CMakeLists.txt), or this test proves nothing");
}

void TestQtTexts::contextMenuIsRussian_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("minimumItems");
    QTest::newRow("memo") << "memo" << 6;
    QTest::newRow("scroll bar of a window made small") << "scroll bar" << 5;
}

void TestQtTexts::contextMenuIsRussian()
{
    QFETCH(QString, control);
    QFETCH(int, minimumItems);
    QWidget *target = nullptr;
    if (control == QLatin1String("memo")) {
        Form2->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        auto *memo = Form2->findChild<TsMemo *>(QStringLiteral("sMemo1"));
        memo->selectAll(); // every edit action enabled, as when copying
        target = memo->viewport();
    } else {
        Form10->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Form10));
        Form10->resize(600, 300);
        QVERIFY(Form10->clientScroller());
        target = Form10->clientScroller()->verticalScrollBar();
        QTRY_VERIFY(target->isVisible());
    }

    // The menu opens as on a right click and is read while it is open: some
    // controls run it in a loop of its own, others open it and return.
    QStringList items;
    bool opened = false;
    const auto readMenu = [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || opened)
            return;
        opened = true;
        for (const QAction *action : menu->actions()) {
            if (!action->isSeparator())
                items << itemWords(action);
        }
        menu->close();
    };
    QTimer inItsLoop;
    inItsLoop.setSingleShot(true);
    connect(&inItsLoop, &QTimer::timeout, this, readMenu);
    inItsLoop.start(0);
    const QPoint at(target->width() / 2, target->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    readMenu();

    QVERIFY2(opened, "no menu opened");
    QVERIFY2(items.size() >= minimumItems, qPrintable(items.join(QLatin1String(", "))));
    for (const QString &item : std::as_const(items))
        QVERIFY2(isRussian(item), qPrintable(item));
    Form2->close();
    Form10->close();
}

QTEST_MAIN(TestQtTexts)
#include "tst_qttexts.moc"

/*
 * Shows the six feature windows in turn and measures each against its designed place, size and
 * text. The data table holds one row per form, and a single test body checks the frame, the only
 * control in the client area, its font, its line counts and some phrases. A separate slot looks
 * closer at the paragraphs of Form4. The forms are shared objects, so the body closes each one
 * after measuring it.
 */
#include "LauncherTestCase.h"

#include "forms/TLabel.h"
#include "info/Unit4.h"
#include "info/Unit5.h"
#include "info/Unit6.h"
#include "info/Unit7.h"
#include "info/Unit8.h"
#include "info/Unit9.h"

#include <QtTest>

// The six feature windows: one self-sizing text each.
class TestFeatureWindows : public LauncherTestCase
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void securityNamesItsProtections();
};

void TestFeatureWindows::text_data()
{
    QTest::addColumn<TForm *>("form");
    // Compared with frameGeometry(), so this size includes the window's frame.
    QTest::addColumn<QSize>("outerSize");
    // The height must match exactly, but the width is an upper limit with a tenth of slack. For
    // Form4, 706 * 9 / 10 gives 635 in whole numbers, so widths from 635 to 706 pass.
    QTest::addColumn<QSize>("labelSize");
    // Blank lines are included in this count: Form4 has 11 lines, 3 of them blank. The designed
    // heights come to 13 pixels a line, as in 143 / 11, 91 / 7 and 52 / 4.
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("blankLines");
    QTest::addColumn<QStringList>("mentions");

    // The casts are needed because the value's type has to match the column, which is declared as
    // TForm *.
    QTest::newRow("Form4") << static_cast<TForm *>(Form4) << QSize(729, 190) << QSize(706, 143)
                           << 11 << 3 << QStringList{"AntiDDos", "12 до 20"};
    QTest::newRow("Form5") << static_cast<TForm *>(Form5) << QSize(727, 97) << QSize(707, 52) << 4
                           << 0 << QStringList{"кэширование", "рекордно"};
    QTest::newRow("Form6") << static_cast<TForm *>(Form6) << QSize(756, 137) << QSize(736, 91) << 7
                           << 0 << QStringList{"Модули, плагины и сниппеты", "визитки"};
    QTest::newRow("Form7") << static_cast<TForm *>(Form7) << QSize(781, 141) << QSize(761, 91) << 7
                           << 0
                           << QStringList{"PHP5", "HTML5", "jQuery 1.6.2", "AJAX",
                                          "\"глобальный блок\""};
    QTest::newRow("Form8") << static_cast<TForm *>(Form8) << QSize(690, 99) << QSize(669, 52) << 4
                           << 0 << QStringList{"Темизац", "Шаблоны других систем"};
    QTest::newRow("Form9") << static_cast<TForm *>(Form9) << QSize(633, 101) << QSize(614, 52) << 4
                           << 0 << QStringList{"поисковой оптимизации", "статистики"};
}

void TestFeatureWindows::text()
{
    QFETCH(TForm *, form);
    QFETCH(QSize, outerSize);
    QFETCH(QSize, labelSize);
    QFETCH(int, lines);
    QFETCH(int, blankLines);
    QFETCH(QStringList, mentions);

    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(form->frameGeometry(), QRect(QPoint(222, 114), outerSize));

    // Only direct children are counted, so widgets nested inside the label would not disturb the
    // count.
    const QList<QWidget *> controls =
        form->clientArea()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    QCOMPARE(controls.size(), 1);
    auto *label = qobject_cast<TLabel *>(controls.first());
    QVERIFY(label);
    QCOMPARE(label->objectName(), QStringLiteral("Label1"));
    QCOMPARE(label->pos(), QPoint(8, 8));
    // QFontInfo describes the font really in use, which can differ from the one requested.
    QCOMPARE(QFontInfo(label->font()).pixelSize(), 11);

    // split() keeps empty parts, which is what lets blank lines be counted below.
    const QStringList textLines = label->text().split(QLatin1Char('\n'));
    QCOMPARE(textLines.size(), lines);
    QCOMPARE(int(textLines.count(QString())), blankLines);
    // Blank lines may separate paragraphs but not pad the text at either end, where they would add
    // to the label's height.
    QVERIFY(!textLines.first().isEmpty() && !textLines.last().isEmpty());

    // The label must be exactly as large as its text asks for, neither clipped nor stretched.
    QCOMPARE(label->size(), label->sizeHint());
    // The text fills the window it was designed for: its longest line comes
    // within a tenth of the designed width without passing it, and every
    // line takes the designed line height.
    QVERIFY2(label->width() <= labelSize.width() && label->width() >= labelSize.width() * 9 / 10,
             qPrintable(QStringLiteral("label %1 px wide, designed %2")
                            .arg(label->width())
                            .arg(labelSize.width())));
    QCOMPARE(label->height(), labelSize.height());
    // The label is a direct child of the client area, so its geometry and that rectangle share one
    // coordinate system.
    QVERIFY2(form->clientArea()->rect().contains(label->geometry()),
             qPrintable(QStringLiteral("label %1x%2 in client %3x%4")
                            .arg(label->width())
                            .arg(label->height())
                            .arg(form->clientArea()->width())
                            .arg(form->clientArea()->height())));
    for (const QString &mention : mentions)
        QVERIFY2(label->text().contains(mention), qPrintable(mention));
    form->close();
}

void TestFeatureWindows::securityNamesItsProtections()
{
    const QString text = Form4->findChild<TLabel *>(QStringLiteral("Label1"))->text();
    // A blank line is two newlines in a row, so the three blank lines of this text give four
    // paragraphs.
    const QStringList paragraphs = text.split(QStringLiteral("\n\n"));
    QCOMPARE(paragraphs.size(), 4);
    QVERIFY(paragraphs.at(0).contains(QStringLiteral("\"AntiDDos\"")));
    // The name keeps its leading blank inside the quotes.
    QVERIFY(paragraphs.at(1).contains(QStringLiteral("\" Anti SQL injection\"")));
    QVERIFY(paragraphs.at(3).contains(QStringLiteral("12 до 20")));
}

QTEST_MAIN(TestFeatureWindows)
#include "tst_featurewindows.moc"

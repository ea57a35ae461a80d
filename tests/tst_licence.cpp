/*
 * Opens the licence window by clicking its button on the main window, then checks its text and
 * layout as shown. The tests share Form10, which stays open after initTestCase, and change nothing
 * in it, so they do not depend on each other's order. Rows from labels_data feed labels, which
 * checks one label at a time; the other two tests look at the labels together, for clause numbers
 * and for overlap.
 */
#include "LauncherTestCase.h"

#include "app/WindowSet.h"
#include "forms/TLabel.h"
#include "info/Unit10.h"
#include "launcher/Unit1.h"

#include <QtTest>

#include <QPushButton>
#include <QRegularExpression>

// The licence agreement window.
class TestLicence : public LauncherTestCase
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        startLauncher();
        QTest::mouseClick(Form1->findChild<QPushButton *>(QStringLiteral("sBitBtn17")),
                          Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(Form10));
    }

    void labels_data();
    void labels();
    void clausesAreNumberedInOrder();
    void labelsStackWithoutOverlap();
};

void TestLicence::labels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("top");
    // Heights are negative font sizes in pixels: labels compares the pixel size with -height, so
    // -13 asks for 13 pixels.
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("start");
    // A label may be up to a tenth narrower than this, in whole pixels: for Label1, 256 * 9 / 10
    // gives 230, so widths from 230 to 256 pass.
    QTest::addColumn<int>("designedWidth");
    QTest::newRow("Label1") << "Label1" << 8 << -16 << 1 << "ЛИЦЕНЗИОННОЕ СОГЛАШЕНИЕ" << 256;
    QTest::newRow("Label2") << "Label2" << 32 << -13 << 2 << "" << 1029;
    QTest::newRow("Label3") << "Label3" << 72 << -13 << 1 << "1.Объектом" << 726;
    QTest::newRow("Label4") << "Label4" << 96 << -13 << 1 << "2." << 698;
    QTest::newRow("Label5") << "Label5" << 120 << -13 << 2 << "3. Запрещаеться" << 929;
    QTest::newRow("Label6") << "Label6" << 152 << -13 << 2 << "4." << 824;
    QTest::newRow("Label7") << "Label7" << 184 << -13 << 13 << "5." << 1031;
}

void TestLicence::labels()
{
    QFETCH(QString, name);
    QFETCH(int, top);
    QFETCH(int, height);
    QFETCH(int, lines);
    QFETCH(QString, start);
    QFETCH(int, designedWidth);

    auto *label = Form10->findChild<TLabel *>(name);
    QVERIFY(label);
    QCOMPARE(label->pos(), QPoint(8, top));
    QCOMPARE(label->fontHeight(), height);
    // QFontInfo reports the font really in use, so a substitute of another size fails here even
    // when the requested height is right.
    QCOMPARE(QFontInfo(label->font()).pixelSize(), -height);
    QCOMPARE(label->fontColor(), Form10->palette().color(QPalette::WindowText));
    // Blank lines count too: Label7's 13 lines are five clauses with four blank lines between
    // them, which leaves nine lines of text.
    QCOMPARE(label->text().split(QLatin1Char('\n')).size(), lines);
    QVERIFY(label->text().startsWith(start));

    // Never wrapped: every line fits the window's client area on its own.
    QVERIFY(!label->wordWrap());
    QCOMPARE(label->size(), label->sizeHint());
    for (const QString &line : label->text().split(QLatin1Char('\n')))
        QVERIFY(8 + label->fontMetrics().horizontalAdvance(line) <= Form10->clientArea()->width());
    QVERIFY2(Form10->clientArea()->rect().contains(label->geometry()), qPrintable(name));
    // The longest line fills the width the label was designed for, to
    // within a tenth, and does not pass it.
    QVERIFY2(label->width() <= designedWidth && label->width() >= designedWidth * 9 / 10,
             qPrintable(QStringLiteral("%1 is %2 px wide, designed %3")
                            .arg(name)
                            .arg(label->width())
                            .arg(designedWidth)));
}

void TestLicence::clausesAreNumberedInOrder()
{
    QStringList clauses;
    for (int n = 3; n <= 6; ++n)
        clauses << Form10->findChild<TLabel *>(QStringLiteral("Label%1").arg(n))->text();
    const QString tail = Form10->findChild<TLabel *>(QStringLiteral("Label7"))->text();
    // Clauses 5 to 9, a blank line before each but the first.
    clauses << tail.split(QStringLiteral("\n\n"));
    QCOMPARE(clauses.size(), 9);
    // One digit, a dot, at most one blank, then text. The blank is captured apart from the digit,
    // so its absence shows as an empty second capture.
    const QRegularExpression start(QStringLiteral("^(\\d)\\.( ?)\\S"));
    for (int i = 0; i < clauses.size(); ++i) {
        const QRegularExpressionMatch m = start.match(clauses.at(i));
        QVERIFY2(m.hasMatch(), qPrintable(clauses.at(i)));
        QCOMPARE(m.captured(1).toInt(), i + 1);
        // Only clause 3 has a blank after its number.
        QCOMPARE(m.captured(2).isEmpty(), i + 1 != 3);
        // The split has already settled this for Label7's clauses; the check matters for the four
        // that have a label of their own.
        QVERIFY(!clauses.at(i).contains(QStringLiteral("\n\n")));
    }
}

void TestLicence::labelsStackWithoutOverlap()
{
    const QList<TLabel *> labels = Form10->findChildren<TLabel *>();
    QCOMPARE(labels.size(), 7);
    // Each pair is compared in both orders. Labels may touch, as intersects needs at least one
    // shared pixel.
    for (TLabel *a : labels)
        for (TLabel *b : labels)
            if (a != b)
                QVERIFY2(!a->geometry().intersects(b->geometry()),
                         qPrintable(a->objectName() + " / " + b->objectName()));
    QCOMPARE(Form10->frameGeometry(), QRect(91, 82, 1051, 432));
}

QTEST_MAIN(TestLicence)
#include "tst_licence.moc"

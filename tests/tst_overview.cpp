/*
 * Compares the product overview window Form3 with tables of positions, sizes and texts, then
 * drives its buttons with simulated clicks and key presses. Tables sit in functions ending in
 * _data, and Qt Test runs the function of the same name once per row. All tests share the one
 * Form3 and run in the order of declaration, so state carries over: the focus test needs a window
 * nobody has clicked yet, and the reopening test needs labels already painted red by the test
 * before it. Tests that open feature windows close them again, because later rows count the
 * visible ones.
 */
#include "LauncherTestCase.h"

#include "app/WindowSet.h"
#include "forms/TImage.h"
#include "forms/TLabel.h"
#include "info/Unit3.h"
#include "info/Unit4.h"
#include "info/Unit5.h"
#include "info/Unit6.h"
#include "info/Unit7.h"
#include "info/Unit8.h"
#include "info/Unit9.h"
#include "launcher/Unit1.h"
#include "skin/TsButton.h"

#include <QtTest>

#include <QFontDatabase>

namespace {

// Looks the label up by object name on each call and gives null when Form3 has no such child.
// labels() checks this for all 23 names; the other tests use the result directly.
TLabel *label(const QString &name)
{
    return Form3->findChild<TLabel *>(name);
}

QStringList allLabelNames()
{
    QStringList names;
    for (int n = 1; n <= 23; ++n)
        names << QStringLiteral("Label%1").arg(n);
    return names;
}

// The labels that must turn red on "Выделить". Both highlight tests read this list; the other 16
// labels must keep the window's text colour.
const QStringList highlighted{"Label2", "Label3", "Label4", "Label6",
                              "Label7", "Label8", "Label23"};

} // namespace

// The product overview page and its buttons.
class TestOverview : public LauncherTestCase
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        startLauncher();
        Form3->Show();
        // Key events are later sent to Form3's native window, so it has to be on screen before the
        // first test.
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
    }

    void labels_data();
    void labels();
    void labelsDoNotOverlap();
    void modulePictures_data();
    void modulePictures();
    void buttons_data();
    void buttons();
    void focusStartsOnHighlightAndFollowsTabOrder();
    void featureButtonShowsItsWindow_data();
    void featureButtonShowsItsWindow();
    void twoFeatureWindowsShareThePlace();
    void highlightPaintsExactlyTheKeyPhrases();
    void highlightSurvivesReopening();
};

void TestOverview::labels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("firstLine");

    // Heights are negative font heights, so -16 means 16 pixels. A null first line becomes a null
    // QString, which tells labels() to skip that comparison; an empty string would still be
    // compared.
    const auto row = [](const char *name, QPoint position, int height, int lines,
                        const char *firstLine) {
        QTest::newRow(name) << QString::fromLatin1(name) << position << height << lines
                            << QString::fromUtf8(firstLine);
    };
    row("Label1", {8, 16}, -16, 1, "Мы представляем вам новую революционную");
    row("Label2", {360, 16}, -16, 1, "CMS Tovix !");
    row("Label3", {16, 48}, -13, 1, "Что такое Tovix (Товикс)?");
    row("Label4", {32, 72}, -11, 1, "Tovix");
    row("Label5", {64, 72}, -11, 1, nullptr);
    row("Label6", {32, 88}, -11, 1, "CMS Tovix");
    row("Label9", {96, 88}, -11, 3, nullptr);
    row("Label7", {32, 128}, -11, 1, "Легендарная установка");
    row("Label10", {160, 128}, -11, 3, nullptr);
    row("Label8", {32, 168}, -11, 1, "Множество бесплатных");
    row("Label11", {160, 168}, -11, 3, nullptr);
    row("Label12", {8, 224}, -16, 1, "Большой набор модулей прямо из коробки");
    row("Label13", {24, 336}, -11, 5, "Форум");
    row("Label15", {304, 336}, -11, 4, "Новости");
    row("Label17", {552, 336}, -11, 5, "Фотоальбомы");
    row("Label14", {24, 480}, -11, 6, "Панель управления");
    row("Label16", {304, 480}, -11, 5, "Каталог файлов");
    row("Label18", {552, 480}, -11, 5, "Пользователи");
    row("Label19", {24, 640}, -11, 3, "Безопасность");
    row("Label20", {304, 640}, -11, 4, "Статьи");
    row("Label21", {552, 640}, -11, 4, "Поиск");
    // The comparison is exact, so the two spaces in this text count.
    row("Label22", {8, 704}, -16, 1,
        "И так давайте рассмотрим основные особенности CMS Tovix  по нескольким категориям:");
    row("Label23", {456, 728}, -11, 4,
        "И при таком наборе CMS Tovix обсалютно бесплатный продукт!");
}

void TestOverview::labels()
{
    QFETCH(QString, name);
    QFETCH(QPoint, position);
    QFETCH(int, height);
    QFETCH(int, lines);
    QFETCH(QString, firstLine);

    TLabel *l = label(name);
    QVERIFY(l);
    QCOMPARE(l->pos(), position);
    QCOMPARE(l->fontHeight(), height);
    // QFontInfo describes the font really used, not the one asked for, so a substitute of another
    // size fails here. For a height of -13 the result must be 13.
    QCOMPARE(QFontInfo(l->font()).pixelSize(), -height);
    QVERIFY(QFontDatabase::hasFamily(QFontInfo(l->font()).family()));
    QCOMPARE(l->font().weight(), QFont::Normal);
    QVERIFY(!l->font().italic() && !l->font().underline());

    const QStringList textLines = l->text().split(QLatin1Char('\n'));
    QCOMPARE(textLines.size(), lines);
    // A blank line would still count towards the number of lines, so each one must hold visible
    // text.
    for (const QString &line : textLines)
        QVERIFY2(!line.trimmed().isEmpty(), qPrintable(name));
    if (!firstLine.isNull())
        QCOMPARE(textLines.first(), firstLine);

    // Sized to its text, drawn whole, inside the window.
    QVERIFY(!l->wordWrap());
    // A label smaller than its size hint would cut text off; a larger one could cover its
    // neighbours.
    QCOMPARE(l->size(), l->sizeHint());
    const int spacing = l->fontMetrics().lineSpacing();
    // Each line may take one pixel more than the font's line spacing. With three lines and a
    // spacing of 14, heights from 42 to 45 pass.
    QVERIFY(l->height() >= lines * spacing && l->height() <= lines * (spacing + 1));
    for (const QString &line : textLines)
        QVERIFY(l->fontMetrics().horizontalAdvance(line) <= l->width());
    // The label's geometry is compared in the coordinates of the client area, which starts at 0,
    // 0.
    QVERIFY2(Form3->clientArea()->rect().contains(l->geometry()), qPrintable(name));
}

void TestOverview::labelsDoNotOverlap()
{
    // The exact count catches an extra label that the table in labels_data() does not know.
    QCOMPARE(Form3->findChildren<TLabel *>().size(), 23);
    const QList<TLabel *> labels = Form3->findChildren<TLabel *>();
    for (TLabel *a : labels)
        for (TLabel *b : labels)
            if (a != b)
                QVERIFY2(!a->geometry().intersects(b->geometry()),
                         qPrintable(a->objectName() + " / " + b->objectName()));

    // The text under a picture ends where the next picture begins: the gap
    // below the last line may touch the next picture's top row, the text may not.
    for (TLabel *l : labels) {
        // One pixel row is taken off the bottom. For a picture whose top row is y 400, a label
        // ending on row 400 passes and one ending on row 401 fails. Buttons get no such allowance
        // and are tested against the full geometry.
        QRect ink = l->geometry();
        ink.setBottom(ink.bottom() - 1);
        for (TImage *image : Form3->findChildren<TImage *>())
            QVERIFY2(!ink.intersects(image->pictureRect().translated(image->pos())),
                     qPrintable(l->objectName() + " / " + image->objectName()));
        for (QPushButton *button : Form3->findChildren<QPushButton *>())
            QVERIFY2(!l->geometry().intersects(button->geometry()),
                     qPrintable(l->objectName() + " / " + button->objectName()));
    }

    // Key phrases end before the sentences that carry them on.
    QVERIFY(label("Label1")->geometry().right() < 360);
    QVERIFY(label("Label4")->geometry().right() < 64);
    QVERIFY(label("Label6")->geometry().right() < 96);
    QVERIFY(label("Label7")->geometry().right() < 160);
    QVERIFY(label("Label8")->geometry().right() < 160);

    // Label5 has no first line in the table, so its text is checked here, by its beginning and its
    // end.
    QVERIFY(label("Label5")->text().startsWith(QLatin1Char('(')));
    QVERIFY(label("Label5")->text().endsWith(
        QStringLiteral(")  — это система управления сайтом (CMS), а также среда для создания "
                       "веб-приложений (CMF).")));
}

void TestOverview::modulePictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("Image1") << "Image1" << QPoint(24, 256);
    QTest::newRow("Image5") << "Image5" << QPoint(304, 256);
    QTest::newRow("Image3") << "Image3" << QPoint(552, 256);
    QTest::newRow("Image2") << "Image2" << QPoint(24, 400);
    QTest::newRow("Image4") << "Image4" << QPoint(304, 400);
    QTest::newRow("Image9") << "Image9" << QPoint(552, 400);
    QTest::newRow("Image7") << "Image7" << QPoint(24, 560);
    QTest::newRow("Image8") << "Image8" << QPoint(304, 560);
    // This picture is expected 8 pixels higher than the two beside it, which start at y 560.
    QTest::newRow("Image6") << "Image6" << QPoint(552, 552);
}

void TestOverview::modulePictures()
{
    QFETCH(QString, name);
    QFETCH(QPoint, position);

    auto *image = Form3->findChild<TImage *>(name);
    QVERIFY(image);
    // The widget is one pixel wider and higher than the picture, which fills 80 by 80 from its top
    // left corner. A change to either size has to keep both checks in step.
    QCOMPARE(image->geometry(), QRect(position, QSize(81, 81)));
    QCOMPARE(image->pictureRect(), QRect(0, 0, 80, 80));
    // Pictures must stay out of the tab order, which the focus test expects to hold the seven
    // buttons alone.
    QCOMPARE(image->focusPolicy(), Qt::NoFocus);

    // Drawn from the vector at the screen's density: sharp at 2x as well.
    QVERIFY(sharpEdgesAtDoubleDensity(image) > 10);
}

// Neighbouring feature buttons share one pixel column and one pixel row: 16 + 145 is 161 while the
// next button starts at 160, and 728 + 25 is 753 while the second row starts at 752.
void TestOverview::buttons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::newRow("sButton1") << "sButton1" << QRect(16, 728, 145, 25) << "Безопасность";
    QTest::newRow("sButton4") << "sButton4" << QRect(160, 728, 145, 25) << "Скорость";
    QTest::newRow("sButton6") << "sButton6" << QRect(304, 728, 145, 25) << "Управление";
    QTest::newRow("sButton2") << "sButton2" << QRect(16, 752, 145, 25) << "Высокие технологии";
    QTest::newRow("sButton3") << "sButton3" << QRect(160, 752, 145, 25) << "Темизация";
    QTest::newRow("sButton5") << "sButton5" << QRect(304, 752, 145, 25) << "Поисковая оптимизация";
    QTest::newRow("Button1") << "Button1" << QRect(712, 8, 75, 17) << "Выделить";
}

void TestOverview::buttons()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);

    auto *button = Form3->findChild<QPushButton *>(name);
    QVERIFY(button);
    QCOMPARE(button->geometry(), geometry);
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(button->autoDefault());
    QVERIFY(Form3->clientArea()->rect().contains(geometry));
    // The caption must leave more than 4 pixels of the width free: under 141 for a feature button,
    // under 71 for "Выделить".
    QVERIFY(button->fontMetrics().horizontalAdvance(caption) < geometry.width() - 4);

    // The lookup above uses the common base class and so finds both kinds; the cast gives null for
    // a button that is not a TsButton.
    auto *skinned = qobject_cast<TsButton *>(button);
    // "Выделить" is the plain button kind; the six feature buttons are skinned.
    QCOMPARE(skinned == nullptr, name == QLatin1String("Button1"));
    if (skinned)
        QCOMPARE(skinned->skinSection(), QStringLiteral("BUTTON"));
}

// Seven presses visit each button once and the last one comes back to the start, so the test also
// shows that the order wraps. Focus follows the numbers in the names, not the places on the page:
// sButton2 comes second although it sits in the lower row.
void TestOverview::focusStartsOnHighlightAndFollowsTabOrder()
{
    QCOMPARE(Form3->focusWidget()->objectName(), QStringLiteral("Button1"));
    QStringList visited;
    for (int i = 0; i < 7; ++i) {
        // The key goes to the window rather than to a widget, so Qt itself passes it to whichever
        // button has the focus.
        QTest::keyClick(Form3->windowHandle(), Qt::Key_Tab);
        visited << Form3->focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{"sButton1", "sButton2", "sButton3", "sButton4", "sButton5",
                                   "sButton6", "Button1"}));
}

// The class name is held as text because the test matches it against the meta-object of each open
// window.
void TestOverview::featureButtonShowsItsWindow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("windowClass");
    QTest::addColumn<QString>("caption");
    QTest::newRow("sButton1") << "sButton1"
                              << "TForm4"
                              << "Безопасность";
    QTest::newRow("sButton4") << "sButton4"
                              << "TForm5"
                              << "Скорость";
    QTest::newRow("sButton6") << "sButton6"
                              << "TForm6"
                              << "Управление";
    QTest::newRow("sButton2") << "sButton2"
                              << "TForm7"
                              << "Высокие технологии";
    QTest::newRow("sButton3") << "sButton3"
                              << "TForm8"
                              << "Темизация";
    QTest::newRow("sButton5") << "sButton5"
                              << "TForm9"
                              << "Поисковая оптимизация";
}

void TestOverview::featureButtonShowsItsWindow()
{
    QFETCH(QString, button);
    QFETCH(QString, windowClass);
    QFETCH(QString, caption);

    auto *b = Form3->findChild<TsButton *>(button);
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton);
    // The second click must reuse the window: a new one for each click would make the count below
    // 2.
    QTest::mouseClick(b, Qt::LeftButton);

    QList<QWidget *> shown;
    // The list of top-level widgets holds hidden windows too, so only visible ones of the wanted
    // class are collected.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && windowClass == QLatin1String(w->metaObject()->className()))
            shown << w;
    }
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first()->windowTitle(), caption);
    QVERIFY(QTest::qWaitForWindowActive(shown.first()));
    // The frame's corner is compared, not that of the contents, and the same point holds for all
    // six windows.
    QCOMPARE(shown.first()->frameGeometry().topLeft(), QPoint(222, 114));
    // Only the one window the button names has come up.
    int featureWindowsShown = 0;
    // Each visible window adds 1. The sum is right only because every row closes its window at the
    // end; one left open by an earlier row would make it 2.
    for (TForm *f : std::initializer_list<TForm *>{Form4, Form5, Form6, Form7, Form8, Form9})
        featureWindowsShown += f->isVisible();
    QCOMPARE(featureWindowsShown, 1);
    shown.first()->close();
}

// Opening a second feature window neither closes nor moves the first: both stay visible at the
// same corner, and the later one is active. The first window is awaited before the second click,
// so the final activation belongs to Form8.
void TestOverview::twoFeatureWindowsShareThePlace()
{
    QTest::mouseClick(Form3->findChild<TsButton *>(QStringLiteral("sButton4")), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(Form5));
    QTest::mouseClick(Form3->findChild<TsButton *>(QStringLiteral("sButton3")), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(Form8));
    QVERIFY(Form5->isVisible());
    QVERIFY(Form8->isVisible());
    QCOMPARE(QApplication::activeWindow(), Form8);
    QCOMPARE(Form5->frameGeometry().topLeft(), Form8->frameGeometry().topLeft());
    // Both windows are closed so that the next tests start with Form3 uncovered.
    Form5->close();
    Form8->close();
}

void TestOverview::highlightPaintsExactlyTheKeyPhrases()
{
    // The palette's text colour is the starting point. This holds only while nobody has pressed
    // "Выделить", so no test declared earlier may click it.
    const QColor windowText = Form3->palette().color(QPalette::WindowText);
    QHash<QString, QFont> fontsBefore;
    for (const QString &name : allLabelNames()) {
        QCOMPARE(label(name)->fontColor(), windowText);
        // Fonts and a button's geometry are kept to show that highlighting changes colour alone
        // and moves nothing.
        fontsBefore.insert(name, label(name)->font());
    }
    const QRect buttonsBefore = Form3->findChild<QPushButton *>("sButton1")->geometry();

    QTest::mouseClick(Form3->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);

    for (const QString &name : allLabelNames()) {
        // Label2 is in the list and must be pure red; Label5 is not and must look as before.
        const QColor expected = highlighted.contains(name) ? QColor(255, 0, 0) : windowText;
        QCOMPARE(label(name)->fontColor(), expected);
        QCOMPARE(label(name)->font(), fontsBefore.value(name));
    }
    // If the palette's own text colour were red, the loop above could not tell the two groups
    // apart. These three headings are therefore checked against red directly.
    for (const char *name : {"Label1", "Label12", "Label22"})
        QVERIFY(label(QLatin1String(name))->fontColor() != QColor(255, 0, 0));
    QCOMPARE(Form3->findChild<QPushButton *>("sButton1")->geometry(), buttonsBefore);

    // A second click changes nothing.
    QTest::mouseClick(Form3->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    for (const QString &name : allLabelNames())
        QCOMPARE(label(name)->fontColor(),
                 highlighted.contains(name) ? QColor(255, 0, 0) : windowText);
}

// Relies on the red set by the previous test. The window is reopened through the launcher's own
// button instead of Show(), so the path a user takes must keep the colours as well.
void TestOverview::highlightSurvivesReopening()
{
    Form3->close();
    QVERIFY(!Form3->isVisible());
    QTest::mouseClick(Form1->findChild<QPushButton *>(QStringLiteral("sBitBtn16")), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(Form3));
    for (const QString &name : highlighted)
        QCOMPARE(label(name)->fontColor(), QColor(255, 0, 0));

    // And the red is really drawn.
    const QImage shot = label(QStringLiteral("Label23"))->grab().toImage();
    bool red = false;
    for (int y = 0; y < shot.height() && !red; ++y)
        for (int x = 0; x < shot.width() && !red; ++x)
            red = shot.pixelColor(x, y).red() > 200 && shot.pixelColor(x, y).green() < 80;
    QVERIFY(red);
}

QTEST_MAIN(TestOverview)
#include "tst_overview.moc"

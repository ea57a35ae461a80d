/*
 * Compares the finished main window with its design: position, caption, icon, font, cursor and
 * focus of its buttons, pictures and credit labels. The expected values stand in the _data tables,
 * one row per control, and the matching test finds the control by name and checks it against the
 * row. Tests without a table cover what a row cannot show, such as the number of buttons, the
 * picture cropped by its box and drawing at double density. Sizes are in logical pixels and
 * positions are relative to the client area, so a deliberate change of layout has to be made in
 * the tables too.
 */
#include "LauncherTestCase.h"
#include "app/WindowSet.h"
#include "forms/TImage.h"
#include "forms/TLabel.h"
#include "launcher/Unit1.h"
#include "skin/TsBitBtn.h"

#include <QtTest>

#include <QFontDatabase>
#include <QPainter>
#include <QSvgRenderer>

// The main window's controls stand where they were designed, look as
// designed, and fit the client area.
class TestMainWindow : public LauncherTestCase
{
    Q_OBJECT

private slots:
    void buttons_data();
    void buttons();
    void thirtyEightButtons();
    void registrationSpansTwoColumns();
    void pictures_data();
    void pictures();
    void thankYouPictureLosesOnlyEmptyRows();
    void picturesStayCrispOnDenseScreens();
    void creditLabels_data();
    void creditLabels();
    void designFontIsInstalledOrSubstituted();
};

void TestMainWindow::buttons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QSize>("iconSize");
    // Names are plain ASCII, but captions hold Cyrillic letters and have to be read as UTF-8.
    const auto row = [](const char *name, const char *caption, QRect geometry, bool cancel,
                        QSize iconSize) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(caption) << geometry
                            << cancel << iconSize;
    };
    row("sBitBtn11", "Главная", QRect(0, 144, 140, 25), true, QSize(16, 16));
    // From here down the column the buttons are 25 high but 24 apart, so neighbours share one
    // pixel row: this one covers 176 to 200 and the next starts at 200.
    row("sBitBtn42", "Последние сообщен.", QRect(0, 176, 140, 25), false, QSize(17, 16));
    row("sBitBtn1", "Форум", QRect(0, 200, 140, 25), false, QSize(17, 16));
    row("sBitBtn2", "Фото", QRect(0, 224, 140, 25), false, QSize(15, 15));
    row("sBitBtn3", "Каталог файлов", QRect(0, 248, 140, 25), false, QSize(14, 14));
    row("sBitBtn4", "Новости", QRect(0, 272, 140, 25), false, QSize(15, 15));
    row("sBitBtn5", "Поиск", QRect(0, 296, 140, 25), false, QSize(14, 14));
    row("sBitBtn6", "Статьи", QRect(0, 320, 140, 25), false, QSize(18, 14));
    row("sBitBtn7", "Пользователи", QRect(0, 344, 140, 25), false, QSize(16, 16));
    row("sBitBtn8", "Шаблоны Tovix CMS", QRect(0, 368, 140, 25), false, QSize(15, 15));
    row("sBitBtn9", "Платные дополнения", QRect(0, 392, 140, 25), false, QSize(15, 15));
    row("sBitBtn10", "Чат", QRect(0, 416, 140, 25), true, QSize(18, 14));
    row("sBitBtn15", "Вход", QRect(144, 144, 140, 25), true, QSize(16, 16));
    row("sBitBtn18", "Выход", QRect(144, 168, 140, 25), false, QSize(16, 16));
    row("sBitBtn35", "Регистрация", QRect(144, 192, 284, 25), true, QSize(16, 16));
    row("sBitBtn36", "Tovix CMS в VK", QRect(144, 224, 140, 25), false, QSize(15, 15));
    row("sBitBtn37", "Наша кнопка", QRect(144, 248, 140, 25), false, QSize(15, 15));
    row("sBitBtn41", "Заказать рекламу", QRect(144, 272, 140, 25), true, QSize(16, 16));
    row("sBitBtn16", "Что такое Tovix?", QRect(144, 304, 281, 49), false, QSize(32, 32));
    // A default QSize is empty, which tells the test to expect no icon at all.
    row("sBitBtn17", "ЛИЦЕНЗИОННОЕ СОГЛАШЕНИЕ", QRect(144, 352, 281, 25), false, QSize());
    row("sBitBtn12", "Мой профиль", QRect(288, 144, 140, 25), true, QSize(16, 16));
    row("sBitBtn14", "Личные сообщения", QRect(288, 168, 140, 25), true, QSize(16, 16));
    row("sBitBtn38", "Новости RSS", QRect(288, 224, 140, 25), false, QSize(15, 15));
    row("sBitBtn39", "Статьи RSS", QRect(288, 248, 140, 25), false, QSize(15, 15));
    row("sBitBtn40", "Загрузки RSS", QRect(288, 272, 140, 25), false, QSize(15, 15));
    // The last column starts at 432. The columns begin 144 apart and a normal button is 140 wide,
    // which leaves gaps of 4 pixels.
    row("sBitBtn13", "Докума", QRect(432, 8, 140, 25), true, QSize(16, 16));
    row("sBitBtn30", "Скачать", QRect(432, 40, 140, 25), true, QSize(16, 16));
    row("sBitBtn23", "CMS Tovix 1.1.8", QRect(432, 64, 140, 25), true, QSize(16, 16));
    row("sBitBtn24", "CMS Tovix 1.1.8beta", QRect(432, 88, 140, 25), true, QSize(16, 16));
    row("sBitBtn25", "CMS Tovix 1.1.6", QRect(432, 112, 140, 25), true, QSize(16, 16));
    row("sBitBtn26", "CMS Tovix 1.1.4", QRect(432, 136, 140, 25), true, QSize(16, 16));
    row("sBitBtn29", "CMS Tovix 1.1.3", QRect(432, 160, 140, 25), true, QSize(16, 16));
    row("sBitBtn28", "CMS Tovix 1.1.2", QRect(432, 184, 140, 25), true, QSize(16, 16));
    row("sBitBtn27", "CMS Tovix 1.1 Beta", QRect(432, 208, 140, 25), true, QSize(16, 16));
    row("sBitBtn31", "CMS Tovix 1.0 Beta", QRect(432, 232, 140, 25), true, QSize(16, 16));
    row("sBitBtn32", "CMS Tovix 0.9.93", QRect(432, 256, 140, 25), true, QSize(16, 16));
    row("sBitBtn33", "CMS Tovix 0.9.91", QRect(432, 280, 140, 25), true, QSize(16, 16));
    row("sBitBtn34", "CMS Tovix 0.9.9", QRect(432, 304, 140, 25), true, QSize(16, 16));
}

void TestMainWindow::buttons()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    QFETCH(bool, cancel);
    QFETCH(QSize, iconSize);

    auto *button = Form1->findChild<TsBitBtn *>(name);
    QVERIFY(button);
    // Geometry is relative to the parent, so the rectangles in the table mean something only if
    // the client area is the direct parent.
    QCOMPARE(button->parentWidget(), Form1->clientArea());
    QCOMPARE(button->geometry(), geometry);
    QVERIFY(Form1->clientArea()->rect().contains(button->geometry()));
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->cancel(), cancel);
    QCOMPARE(button->skinSection(), QStringLiteral("BUTTON"));
    QVERIFY(button->autoDefault());
    // Masked, because a wider policy such as Qt::StrongFocus contains TabFocus and is fine as
    // well.
    QCOMPARE(button->focusPolicy() & Qt::TabFocus, Qt::TabFocus);

    // These two wide buttons differ from the rest in cursor and alignment, and they alone get the
    // check for equal margins at the end.
    const bool centred = name == QLatin1String("sBitBtn16") || name == QLatin1String("sBitBtn17");
    QCOMPARE(button->cursor().shape(), centred ? Qt::WhatsThisCursor : Qt::PointingHandCursor);
    // The mask drops the vertical flags, which this test leaves open.
    QCOMPARE(button->contentAlignment() & Qt::AlignHorizontal_Mask,
             centred ? Qt::AlignHCenter : Qt::AlignLeft);

    // The flag and the pixmap have to agree with the table, so a glyph that is set but yields a
    // null pixmap is caught too.
    QCOMPARE(!button->hasGlyph(), iconSize.isEmpty());
    QCOMPARE(button->glyphPixmap(1.0).isNull(), iconSize.isEmpty());
    if (!iconSize.isEmpty()) {
        QCOMPARE(button->iconSize(), iconSize);
        QCOMPARE(button->iconRect().size(), iconSize);
        QVERIFY(button->rect().contains(button->iconRect()));
    }
    // The caption is drawn whole inside the button with the font in use.
    const QRect caption_ = button->captionRect();
    // The width is measured with the font in use, so a shortened caption would fail here.
    QCOMPARE(caption_.width(), button->fontMetrics().horizontalAdvance(caption));
    // Two pixels stay free at each side: in a button 140 wide the caption may cover 2 to 137, at
    // most 136 pixels.
    QVERIFY2(button->rect().adjusted(2, 0, -2, 0).contains(caption_),
             qPrintable(QStringLiteral("%1 needs %2 px").arg(caption).arg(caption_.right())));
    if (centred) {
        // Icon and caption are centred as one group, so the left margin is measured from the icon
        // where there is one.
        const int leftGap = (iconSize.isEmpty() ? caption_.left() : button->iconRect().left());
        // right() is the last pixel covered, hence the - 1: with a width of 281 and a caption
        // ending at 230, 50 pixels are free. An odd remainder cannot be halved, so the margins may
        // differ by one.
        QVERIFY(qAbs(leftGap - (button->width() - 1 - caption_.right())) <= 1);
    }
}

void TestMainWindow::thirtyEightButtons()
{
    const QList<TsBitBtn *> buttons = Form1->findChildren<TsBitBtn *>();
    // Catches a button that has no row in the table: the numbers run to 42, and four of them are
    // unused.
    QCOMPARE(buttons.size(), 38);
    QStringList names;
    for (const TsBitBtn *b : buttons)
        names << b->objectName();
    // The numbers 19 to 22 were never used.
    for (const char *missing : {"sBitBtn19", "sBitBtn20", "sBitBtn21", "sBitBtn22"})
        QVERIFY(!names.contains(QLatin1String(missing)));
}

void TestMainWindow::registrationSpansTwoColumns()
{
    auto *registration = Form1->findChild<TsBitBtn *>(QStringLiteral("sBitBtn35"));
    auto *profile = Form1->findChild<TsBitBtn *>(QStringLiteral("sBitBtn12"));
    QVERIFY(registration && profile);
    // Both right edges are at 428: 144 + 284 for the wide button and 288 + 140 for the one above
    // it.
    QCOMPARE(registration->geometry().left() + registration->width(),
             profile->geometry().left() + profile->width());
}

void TestMainWindow::pictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QRect>("picture");
    // The box is in the client area and the picture rectangle is inside the box. This picture is
    // centred: (425 - 250) / 2 is 87 in whole pixels.
    QTest::newRow("Image1") << "Image1" << QRect(0, 8, 425, 129) << QRect(87, 0, 250, 129);
    QTest::newRow("Image2") << "Image2" << QRect(448, 336, 121, 121) << QRect(0, 0, 120, 119);
    // The picture is 50 high in a box of 41, so its rows 41 to 49 are cut off.
    // thankYouPictureLosesOnlyEmptyRows checks that nothing is drawn there.
    QTest::newRow("Image3") << "Image3" << QRect(336, 416, 105, 41) << QRect(0, 0, 102, 50);
}

void TestMainWindow::pictures()
{
    QFETCH(QString, name);
    QFETCH(QRect, box);
    QFETCH(QRect, picture);

    auto *image = Form1->findChild<TImage *>(name);
    QVERIFY(image);
    QCOMPARE(image->geometry(), box);
    QVERIFY(Form1->clientArea()->rect().contains(box));
    QCOMPARE(image->pictureRect(), picture);
    QCOMPARE(image->cursor().shape(), Qt::PointingHandCursor);
    // Each picture can be pressed, so Tab reaches it; a click does not focus it.
    QCOMPARE(image->focusPolicy(), Qt::TabFocus);

    // Something is drawn: the box is not left empty.
    QImage shot = image->grab().toImage();
    const QColor background = Form1->palette().color(QPalette::Window);
    // Each comparison adds 0 or 1, so this counts the pixels that differ from the window's
    // background.
    int drawn = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            drawn += shot.pixelColor(x, y) != background;
    // More than a tenth must differ. For Image2 at normal density that is over 1464 of its 14641
    // pixels.
    QVERIFY(drawn > shot.width() * shot.height() / 10);
}

void TestMainWindow::thankYouPictureLosesOnlyEmptyRows()
{
    // The file is rendered directly, because the widget's box would cut off the very rows to be
    // examined.
    QSvgRenderer renderer(QStringLiteral(":/thanks.svg"));
    QCOMPARE(renderer.defaultSize(), QSize(102, 50));
    QImage picture(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so without this the alpha values read below would mean
    // nothing.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    // The painter has to finish before the pixels are read.
    painter.end();
    for (int y = 41; y < 50; ++y)
        for (int x = 0; x < 102; ++x)
            QCOMPARE(qAlpha(picture.pixel(x, y)), 0);
    int opaqueInLastShownRow = 0;
    // A picture that rendered to nothing would pass the loop above, so row 39 must have something
    // drawn in more than 50 of its 102 pixels.
    for (int x = 0; x < 102; ++x)
        opaqueInLastShownRow += qAlpha(picture.pixel(x, 39)) > 0;
    QVERIFY(opaqueInLastShownRow > 50);
}

void TestMainWindow::picturesStayCrispOnDenseScreens()
{
    // At twice the density an icon is drawn from the vector at twice the
    // pixels, not scaled up from its 1x bitmap.
    auto *button = Form1->findChild<TsBitBtn *>(QStringLiteral("sBitBtn16"));
    QVERIFY(button);
    const QPixmap dense = button->glyphPixmap(2.0);
    // The icon is 32 by 32, so a ratio of 2 needs 64 by 64 pixels. The ratio stored in the pixmap
    // keeps it at 32 logical pixels when drawn.
    QCOMPARE(dense.size(), QSize(64, 64));
    QCOMPARE(dense.devicePixelRatio(), 2.0);

    auto *banner = Form1->findChild<TImage *>(QStringLiteral("Image1"));
    QVERIFY(sharpEdgesAtDoubleDensity(banner) > 20);
}

void TestMainWindow::creditLabels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("nickname");
    // Captions start at 144 and nicknames at 240, so a caption may be at most 96 pixels wide: its
    // last pixel is then 239.
    QTest::newRow("Label1") << "Label1" << QPoint(144, 416) << "Автор Tovix CMS:" << false;
    QTest::newRow("Label2") << "Label2" << QPoint(144, 432) << "Автор проги:" << false;
    QTest::newRow("Label3") << "Label3" << QPoint(240, 416) << "Tremko" << true;
    QTest::newRow("Label4") << "Label4" << QPoint(240, 432) << "KEF7" << true;
}

void TestMainWindow::creditLabels()
{
    QFETCH(QString, name);
    QFETCH(QPoint, position);
    QFETCH(QString, caption);
    QFETCH(bool, nickname);

    auto *label = Form1->findChild<TLabel *>(name);
    QVERIFY(label);
    QCOMPARE(label->pos(), position);
    QCOMPARE(label->text(), caption);
    // The label is no larger than its text, so the area that reacts to the mouse ends with the
    // text.
    QCOMPARE(label->size(), label->sizeHint());
    // Nicknames act as links and are reached with Tab, though a click does not focus them; the
    // plain captions take no focus.
    QCOMPARE(label->focusPolicy(), nickname ? Qt::TabFocus : Qt::NoFocus);
    QCOMPARE(QFontInfo(label->font()).pixelSize(), 11);
    QCOMPARE(label->font().underline(), nickname);
    QCOMPARE(label->cursor().shape(), nickname ? Qt::WhatsThisCursor : Qt::ArrowCursor);
    // Nicknames have a fixed black, while the plain captions follow the palette.
    if (nickname)
        QCOMPARE(label->fontColor(), QColor(Qt::black));
    else
        QCOMPARE(label->fontColor(), Form1->palette().color(QPalette::WindowText));
    // "Автор Tovix CMS:" must end before the nickname column at 240.
    if (!nickname)
        QVERIFY(label->geometry().right() < 240);
}

// The button's font keeps the name that was asked for, while QFontInfo describes the font that was
// found for it. The test therefore expects the design name from the one and checks the other for
// size and style, so it passes with the real font as well as with a fitting substitute.
void TestMainWindow::designFontIsInstalledOrSubstituted()
{
    auto *button = Form1->findChild<TsBitBtn *>(QStringLiteral("sBitBtn1"));
    const QFontInfo info(button->font());
    QCOMPARE(button->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(info.pixelSize(), 11);
    // The family in use has to be one the font database knows, whatever its name.
    QVERIFY2(QFontDatabase::hasFamily(info.family()), qPrintable(info.family()));
    QVERIFY(!info.bold());
    QVERIFY(!info.italic());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"

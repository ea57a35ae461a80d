/*
 * Checks that windows, pictures, icons and skin lines are drawn at the density of the screen and
 * not enlarged from a 1x picture. The tests take a widget's pixels and compare their number with
 * twice the logical size, or look for detail finer than one logical pixel. Nearly all the expected
 * values assume a device pixel ratio of 2.0, which has to be set from outside before the program
 * starts. Only the icon placement test picks its own densities, by rendering a button onto a
 * canvas of its own.
 */
#include "LauncherTestCase.h"
#include "forms/TImage.h"
#include "info/Unit10.h"
#include "info/Unit2.h"
#include "info/Unit3.h"
#include "info/Unit4.h"
#include "info/Unit5.h"
#include "info/Unit6.h"
#include "info/Unit7.h"
#include "info/Unit8.h"
#include "info/Unit9.h"
#include "launcher/Unit1.h"
#include "skin/TCaptionBar.h"
#include "skin/TCaptionButton.h"
#include "skin/TsBitBtn.h"

#include "AllForms.h"

#include <QtTest>

namespace {

// Adds up the differences of the three colour channels, so the result runs from 0 to 765 and alpha
// plays no part. For (10, 20, 30) and (20, 20, 0) it is 10 + 0 + 30 = 40.
int colourDistance(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
}

// Sharp steps between the two device pixels of one logical pixel: an image
// scaled up from 1x has none.
int sharpStepsInsideLogicalPixels(const QImage &image)
{
    // Counts blocks of 2x2 device pixels, not single steps: a block adds one even when both its
    // horizontal and its vertical neighbour differ.
    int sharp = 0;
    // Going by two compares pixel 0 with 1 and 2 with 3, but never 1 with 2, where an enlarged 1x
    // image may have a step too. This needs an image at ratio 2 that starts on a logical pixel.
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2)
            sharp += colourDistance(image.pixel(x, y), image.pixel(x + 1, y)) > 96 ||
                     colourDistance(image.pixel(x, y), image.pixel(x, y + 1)) > 96;
    return sharp;
}

} // namespace

// Run with QT_SCALE_FACTOR=2: every window at twice the pixels, drawn from
// its vectors at that density.
class TestHighDpi : public LauncherTestCase
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in this order, and a slot ending in _data supplies the rows for the
    // slot it is named after.
    void windowsScaleInProportion_data();
    void windowsScaleInProportion();
    void bannerIsRenderedAtDeviceResolution();
    void buttonIconsAreRenderedAtDeviceResolution();
    void buttonIconsLandOnDevicePixels_data();
    void buttonIconsLandOnDevicePixels();
    void captionSymbolsAreRenderedAtDeviceResolution();
    void skinLinesStaySharp();
};

void TestHighDpi::windowsScaleInProportion_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QSize>("designed");
    // Sizes are whole windows in logical pixels. For Form1 the grab must be 1170x994 device pixels
    // and the client area 577x467 at (4, 26).
    QTest::newRow("Form1") << 1 << QSize(585, 497);
    QTest::newRow("Form2") << 2 << QSize(361, 115);
    QTest::newRow("Form3") << 3 << QSize(806, 830);
    QTest::newRow("Form4") << 4 << QSize(729, 190);
    QTest::newRow("Form9") << 9 << QSize(633, 101);
    QTest::newRow("Form10") << 10 << QSize(1051, 432);
}

void TestHighDpi::windowsScaleInProportion()
{
    QFETCH(int, number);
    QFETCH(QSize, designed);
    // The rows count forms from 1, the list from 0.
    TForm *form = allForms().at(number - 1);
    // Stops here when the scale factor is not set, before the size checks fail less clearly.
    QCOMPARE(form->devicePixelRatioF(), 2.0);
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const QPixmap grabbed = form->grab();
    QCOMPARE(grabbed.size(), designed * 2);
    QCOMPARE(grabbed.devicePixelRatio(), 2.0);
    // Controls keep their designed places in logical pixels.
    QCOMPARE(form->clientArea()->geometry(),
             QRect(4, 26, designed.width() - 8, designed.height() - 30));
    if (form != Form1)
        form->close();
}

void TestHighDpi::bannerIsRenderedAtDeviceResolution()
{
    auto *banner = Form1->findChild<TImage *>(QStringLiteral("Image1"));
    // Makes the banner paint itself before its rendered picture is read; the grab itself is not
    // used.
    banner->grab();
    const QPixmap rendered = banner->renderedPixmap();
    QCOMPARE(rendered.devicePixelRatio(), 2.0);
    QCOMPARE(rendered.size(), banner->pictureSize() * 2);
    // Ratio and size would also be right for an enlarged picture, so fine detail is asked for as
    // well.
    QVERIFY(sharpStepsInsideLogicalPixels(rendered.toImage()) > 20);
}

void TestHighDpi::buttonIconsAreRenderedAtDeviceResolution()
{
    for (TsBitBtn *button : Form1->findChildren<TsBitBtn *>()) {
        if (!button->hasGlyph())
            continue;
        const QPixmap icon = button->glyphPixmap(button->devicePixelRatioF());
        QCOMPARE(icon.devicePixelRatio(), 2.0);
        QCOMPARE(icon.size(), button->iconSize() * 2);
    }
    // What lands on the button is that dense picture, not a scaled-up one.
    auto *logo = Form1->findChild<TsBitBtn *>(QStringLiteral("sBitBtn16"));
    // The icon's place is in logical pixels and the grabbed image in device pixels, hence the
    // doubling of both corner and size.
    const QRect iconArea = logo->iconRect();
    const QImage face =
        logo->grab().toImage().copy(QRect(iconArea.topLeft() * 2, iconArea.size() * 2));
    QVERIFY(sharpStepsInsideLogicalPixels(face) > 10);
}

void TestHighDpi::buttonIconsLandOnDevicePixels_data()
{
    QTest::addColumn<qreal>("density");
    for (const qreal density : {1.25, 1.5, 1.75, 2.0})
        QTest::newRow(qPrintable(QString::number(density))) << density;
}

void TestHighDpi::buttonIconsLandOnDevicePixels()
{
    // The icon rendered for the density is put down pixel for pixel, not
    // resampled into its box: where it is opaque the button shows exactly
    // its pixels.
    QFETCH(qreal, density);
    for (const char *name : {"sBitBtn1", "sBitBtn2", "sBitBtn16"}) {
        auto *button = Form1->findChild<TsBitBtn *>(QString::fromLatin1(name));
        QVERIFY(button && button->hasGlyph());
        QPixmap canvas(button->size() * density);
        // With the ratio set, the button paints in logical coordinates at this density, whatever
        // the density of the screen.
        canvas.setDevicePixelRatio(density);
        canvas.fill(Qt::transparent);
        button->render(&canvas);
        const QImage shown = canvas.toImage();
        const QImage icon = button->glyphPixmap(density).toImage().convertToFormat(
            QImage::Format_ARGB32_Premultiplied);
        // Multiplying a point by a fraction rounds to whole pixels: (5, 3) at 1.5 becomes (8, 5).
        const QPoint at = button->iconRect().topLeft() * density;
        int opaque = 0;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                // Translucent pixels mix with the button face below, so only opaque ones can be
                // compared.
                if (qAlpha(icon.pixel(x, y)) < 255)
                    continue;
                ++opaque;
                QVERIFY2(shown.pixel(at + QPoint(x, y)) == icon.pixel(x, y),
                         qPrintable(QStringLiteral("%1 at %2,%3").arg(name).arg(x).arg(y)));
            }
        }
        // Without this an icon with no opaque pixels would pass with nothing compared.
        QVERIFY(opaque > 20);
    }
}

void TestHighDpi::captionSymbolsAreRenderedAtDeviceResolution()
{
    Form1->captionBar()->grab();
    for (TCaptionButton *button : Form1->captionBar()->findChildren<TCaptionButton *>()) {
        const QPixmap symbol = button->symbolPixmap();
        QCOMPARE(symbol.devicePixelRatio(), 2.0);
        // 20 device pixels are 10 logical ones at ratio 2.
        QCOMPARE(symbol.size(), QSize(20, 20));
    }
}

void TestHighDpi::skinLinesStaySharp()
{
    // A one-pixel border is two device pixels of the same colour, with a
    // sharp step to the face beside it.
    auto *button = Form1->findChild<TsBitBtn *>(QStringLiteral("sBitBtn2"));
    const QImage face = button->grab().toImage();
    // Halfway down, the row crosses only the left border, away from the top and bottom edges.
    const int y = face.height() / 2;
    QVERIFY(colourDistance(face.pixel(0, y), face.pixel(1, y)) <= 12);
    QVERIFY(colourDistance(face.pixel(1, y), face.pixel(2, y)) > 60);

    const QImage frame = Form1->grab().toImage();
    const int middle = frame.height() / 2;
    // The same check for the window frame: columns 0 and 1 are one logical pixel of border, column
    // 2 starts the next.
    QVERIFY(colourDistance(frame.pixel(0, middle), frame.pixel(1, middle)) <= 12);
    QVERIFY(colourDistance(frame.pixel(1, middle), frame.pixel(2, middle)) > 60);
}

QTEST_MAIN(TestHighDpi)
#include "tst_highdpi.moc"

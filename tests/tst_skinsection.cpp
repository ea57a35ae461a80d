/*
 * Checks the way from skin text to painted faces. Text is parsed into groups of keys, a section is
 * read from a group together with its state groups and its Like base, and the section works out a
 * face for a set of states. The layering tests share one parsed fixture, while the parsing and
 * activation tests bring small texts of their own. One test paints a face and compares device
 * pixels, and the last one loads the launcher's skin from its resource folder.
 */
#include "skin/SkinData.h"
#include "skin/SkinSection.h"
#include "skin/SkinSettings.h"

#include <QtTest>

#include <QPainter>

namespace {

// A skin with the layering the launcher's own skin relies on.
constexpr char fixture[] = R"(
[BUTTON]
Text=#111111
Border=#222222
BorderWidth=1
Radius=3
Face=#ffffff 0, #eeeeee 0.5, #dddddd 1

[BUTTON.Hover]
Border=#0000aa
Face=#aaaaff 0, #8888ff 1

[BUTTON.Focus]
Border=#00aa00
BorderWidth=2

[BUTTON.Pressed]
Border=#aa0000
Face=#ffaaaa 0, #ff8888 1

[BUTTON.Disabled]
Text=#999999
Face=#f0f0f0

[CLOSE]
Like=BUTTON

[CLOSE.Hover]
Border=#ff00ff

[LOOP1]
Like=LOOP2
Border=#010101
BorderWidth=1

[LOOP2]
Like=LOOP1
Border=#020202
BorderWidth=1

[BROKEN]
Border=#123456
BorderWidth=1
Face=#zzzzzz 0, #ffffff one
)";

// Gives the colour of the first stop, or an invalid QColor when the face has no stops, since
// constFirst() must not be called on an empty list.
QColor faceTop(const SkinFace &face)
{
    return face.face.isEmpty() ? QColor() : face.face.constFirst().second;
}

} // namespace

// Skin sections and the order in which their states change a face.
class TestSkinSection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void settingsAreRead_data();
    void settingsAreRead();
    void statesLayer_data();
    void statesLayer();
    void likeStartsFromAnotherSection();
    void likeLoopStops();
    void malformedFaceIsIgnored();
    void squareOutlineIsWholeAndEven_data();
    void squareOutlineIsWholeAndEven();
    void activationChangeIsWhatDiffers_data();
    void activationChangeIsWhatDiffers();
    void launcherSkinHasItsSections();

private:
    // Filled once by initTestCase() and only read afterwards, so the tests that use it do not
    // depend on their order.
    SkinSettings settings_;
};

void TestSkinSection::initTestCase()
{
    settings_ = SkinSettings::parse(fixture);
    // When initTestCase() fails, Qt Test runs none of the test functions, so a fixture that parses
    // to nothing is reported once here.
    QVERIFY(!settings_.isEmpty());
}

void TestSkinSection::settingsAreRead_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("plain") << QByteArray("[A]\nKey=v\n") << "A"
                           << "Key"
                           << "v";
    // Blanks go from around the group name, the key and the value, and so does the carriage
    // return, but the blank inside "a b" stays.
    QTest::newRow("blanks around") << QByteArray("  [ A ]  \r\n  Key  =  a b  \r\n") << "A"
                                   << "Key"
                                   << "a b";
    QTest::newRow("colour with hash") << QByteArray("[A]\nBorder=#b4a898\n") << "A"
                                      << "Border"
                                      << "#b4a898";
    QTest::newRow("commas kept") << QByteArray("[A]\nFace=#fff 0, #000 1\n") << "A"
                                 << "Face"
                                 << "#fff 0, #000 1";
    QTest::newRow("later wins") << QByteArray("[A]\nKey=1\nKey=2\n") << "A"
                                << "Key"
                                << "2";
    // A null QString as the expected value means that the key must not be found. The # starts a
    // comment here because it opens the line; in the colour row above it is part of the value.
    QTest::newRow("comment") << QByteArray("[A]\n;Key=1\n# Key=2\n") << "A"
                             << "Key" << QString();
    // A key ahead of the first header must not slip into the group that follows it.
    QTest::newRow("no group") << QByteArray("Key=1\n[A]\n") << "A"
                              << "Key" << QString();
    QTest::newRow("no equals") << QByteArray("[A]\nKey\n") << "A"
                               << "Key" << QString();
    QTest::newRow("other group") << QByteArray("[A]\nKey=1\n[B]\n") << "B"
                                 << "Key" << QString();
}

void TestSkinSection::settingsAreRead()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QString read = SkinSettings::parse(text).value(group, key);
    QCOMPARE(read, value);
    // QString treats null and empty as equal, so the comparison above cannot tell an absent key
    // from an empty value; this one does.
    QCOMPARE(read.isNull(), value.isNull());
}

void TestSkinSection::statesLayer_data()
{
    QTest::addColumn<int>("states");
    QTest::addColumn<QColor>("border");
    QTest::addColumn<int>("borderWidth");
    QTest::addColumn<QColor>("top");
    QTest::addColumn<QColor>("text");

    using S = SkinSection;
    const QColor normalTop("#ffffff");
    QTest::newRow("normal") << int(S::Active) << QColor("#222222") << 1 << normalTop
                            << QColor("#111111");
    QTest::newRow("hover") << int(S::Active | S::Hover) << QColor("#0000aa") << 1
                           << QColor("#aaaaff") << QColor("#111111");
    // Focus changes the border only: the face under the pointer stays.
    QTest::newRow("hover+focus") << int(S::Active | S::Hover | S::Focus) << QColor("#00aa00") << 2
                                 << QColor("#aaaaff") << QColor("#111111");
    // Pressed comes after focus: its border colour wins, the focus width stays.
    QTest::newRow("focus+pressed") << int(S::Active | S::Focus | S::Pressed) << QColor("#aa0000")
                                   << 2 << QColor("#ffaaaa") << QColor("#111111");
    // The disabled group sets only Text and Face, so the border and its width come from the base
    // group. BUTTON has no Inactive group, so that flag changes nothing.
    QTest::newRow("disabled") << int(S::Inactive | S::Disabled) << QColor("#222222") << 1
                              << QColor("#f0f0f0") << QColor("#999999");
    // Disabled is laid over hover: its #f0f0f0 replaces hover's #aaaaff, while hover's border
    // #0000aa stays because the disabled group names no border.
    QTest::newRow("disabled+hover") << int(S::Disabled | S::Hover) << QColor("#0000aa") << 1
                                    << QColor("#f0f0f0") << QColor("#999999");
}

void TestSkinSection::statesLayer()
{
    QFETCH(int, states);
    QFETCH(QColor, border);
    QFETCH(int, borderWidth);
    QFETCH(QColor, top);
    QFETCH(QColor, text);

    const SkinSection section = SkinSection::read(settings_, QStringLiteral("BUTTON"));
    QVERIFY(!section.isEmpty());
    const SkinFace face = section.faceFor(SkinSection::States(states));
    QCOMPARE(face.border, border);
    QCOMPARE(face.borderWidth, borderWidth);
    // No state group of BUTTON sets Radius, so the base value must come through every combination.
    QCOMPARE(face.radius, 3);
    QCOMPARE(faceTop(face), top);
    QCOMPARE(face.text, text);
}

void TestSkinSection::likeStartsFromAnotherSection()
{
    const SkinSection close = SkinSection::read(settings_, QStringLiteral("CLOSE"));
    const SkinFace normal = close.faceFor(SkinSection::Active);
    QCOMPARE(normal.border, QColor("#222222"));
    // CLOSE has no Face of its own; the three stops are those of BUTTON.
    QCOMPARE(normal.face.size(), 3);
    QCOMPARE(close.faceFor(SkinSection::Hover).border, QColor("#ff00ff"));
    // The base's pressed state still comes after this section's hover.
    QCOMPARE(close.faceFor(SkinSection::Hover | SkinSection::Pressed).border, QColor("#aa0000"));
}

// Each of the two groups names the other as its base, so reading must end instead of following
// Like forever. The group that was asked for also has to win over its base, which is why the two
// reads give different borders.
void TestSkinSection::likeLoopStops()
{
    const SkinSection first = SkinSection::read(settings_, QStringLiteral("LOOP1"));
    QCOMPARE(first.faceFor(SkinSection::Active).border, QColor("#010101"));
    const SkinSection second = SkinSection::read(settings_, QStringLiteral("LOOP2"));
    QCOMPARE(second.faceFor(SkinSection::Active).border, QColor("#020202"));
}

// The first stop has an unreadable colour and the second an unreadable position. The face then
// ends up with no stops, while the border from the same group still counts.
void TestSkinSection::malformedFaceIsIgnored()
{
    const SkinSection broken = SkinSection::read(settings_, QStringLiteral("BROKEN"));
    const SkinFace face = broken.faceFor(SkinSection::Active);
    QCOMPARE(face.border, QColor("#123456"));
    QVERIFY(face.face.isEmpty());
    // A group that does not exist reads as an empty section.
    QVERIFY(SkinSection::read(settings_, QStringLiteral("MISSING")).isEmpty());
}

void TestSkinSection::squareOutlineIsWholeAndEven_data()
{
    QTest::addColumn<qreal>("density");
    QTest::addColumn<QPointF>("origin");
    // Five densities and two origins make ten rows. Fractional densities put edges between device
    // pixels: at 1.25 the left edge of a rectangle starting at 3 falls on 3.75.
    for (const qreal density : {1.0, 1.25, 1.5, 1.75, 2.0}) {
        for (const QPointF &origin : {QPointF(0, 0), QPointF(3, 5)})
            QTest::addRow("%g at %g,%g", density, origin.x(), origin.y()) << density << origin;
    }
}

void TestSkinSection::squareOutlineIsWholeAndEven()
{
    // Half-transparent tones show any pixel drawn twice or left out.
    QFETCH(qreal, density);
    QFETCH(QPointF, origin);
    SkinFace face;
    face.border = QColor(200, 40, 0, 128);
    face.innerBorder = QColor(0, 60, 220, 128);
    face.borderWidth = 1;
    const QRectF rect(origin, QSizeF(37, 23));
    // The image is larger than the rectangle at either origin, so clear pixels remain to the right
    // and below, where stray drawing would show.
    QImage image(QSize(45, 33) * density, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(density, density);
    face.paint(&painter, rect);
    painter.end();

    QImage tone(1, 1, QImage::Format_ARGB32_Premultiplied);
    // Painting a colour once on a clear pixel of the same format gives the exact value, rounding
    // included, that a pixel drawn once must have. A second coat would make it more opaque.
    const auto drawn = [&tone](const QColor &colour) {
        tone.fill(Qt::transparent);
        // The temporary painter is destroyed at the end of this statement, so painting is finished
        // before the pixel is read.
        QPainter(&tone).fillRect(tone.rect(), colour);
        return tone.pixel(0, 0);
    };
    const QRgb outer = drawn(face.border);
    const QRgb inner = drawn(face.innerBorder);
    // The outline is as many device pixels wide on every side, and nothing
    // but the two tones is drawn.
    const int width = qRound(density);
    // Each edge on the device pixel nearest to it.
    const QRect device(
        QPoint(qRound(rect.left() * density), qRound(rect.top() * density)),
        QPoint(qRound(rect.right() * density) - 1, qRound(rect.bottom() * density) - 1));
    // For density 1.25 and origin 3,5 the device rectangle runs from qRound(3.75) = 4 to 50 - 1 =
    // 49 across and from qRound(6.25) = 6 to 35 - 1 = 34 down; the - 1 is there because QRect
    // takes inclusive corners. The middle row is then 20 and the middle column 26, both well away
    // from the corners.
    const int row = device.center().y();
    const int column = device.center().x();
    // Equal neighbours collapse into one letter, so the same string is expected at every density;
    // a gap or a misplaced tone would add letters.
    QString runs;
    for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, row);
        QVERIFY2(pixel == 0 || pixel == outer || pixel == inner, qPrintable(QString::number(x)));
        const QChar tone = pixel == outer ? u'O' : pixel == inner ? u'I' : u'.';
        if (runs.isEmpty() || runs.back() != tone)
            runs += tone;
    }
    // With the origin at 0 the outline begins in the first column, so there is no clear run before
    // it.
    QCOMPARE(runs, QString(device.left() > 0 ? ".OI.IO." : "OI.IO."));
    // The string says nothing about thickness, so the bands are measured here from all four sides.
    // At density 1.5 the width is 2: two pixels of the outer tone, then two of the inner.
    for (int i = 0; i < width; ++i) {
        for (const QPoint &p :
             {QPoint(device.left() + i, row), QPoint(device.right() - i, row),
              QPoint(column, device.top() + i), QPoint(column, device.bottom() - i)})
            QCOMPARE(image.pixel(p), outer);
        for (const QPoint &p :
             {QPoint(device.left() + width + i, row), QPoint(device.right() - width - i, row),
              QPoint(column, device.top() + width + i),
              QPoint(column, device.bottom() - width - i)})
            QCOMPARE(image.pixel(p), inner);
    }
    // The first pixel beyond both bands is clear, so the inner band is not too thick on the left
    // or at the bottom.
    QCOMPARE(image.pixel(device.left() + 2 * width, row), 0u);
    QCOMPARE(image.pixel(column, device.bottom() - 2 * width), 0u);
    // Two sides meet in a corner, where overlapping strokes would lay the half-transparent tone
    // twice.
    QCOMPARE(image.pixel(device.topLeft()), outer);
    QCOMPARE(image.pixel(device.bottomRight()), outer);
}

// The expected change is None when active and inactive windows get the same face, Outline when
// only border values differ, and Face when anything else does.
void TestSkinSection::activationChangeIsWhatDiffers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("change");
    QTest::addColumn<int>("outline");

    using C = SkinSection::ActivationChange;
    const QByteArray plain("[X]\nFace=#eeeeee\nBorder=#222222\nBorderWidth=1\n");
    QTest::newRow("no states") << plain << int(C::None) << 1;
    // Hover is not tied to the window being active, so it makes no difference between the two.
    QTest::newRow("hover only") << plain + "[X.Hover]\nFace=#ffffff\n" << int(C::None) << 1;
    QTest::newRow("inactive outline") << plain + "[X.Inactive]\nBorder=#888888\n"
                                      << int(C::Outline) << 1;
    // The active window's border and inner border, 2 wide each, add up to the expected 4, although
    // the base group alone would give 1.
    QTest::newRow("active outline wider")
        << plain + "[X.Active]\nBorderWidth=2\nInnerBorder=#ffffff\n"
        << int(C::Outline) << 4;
    QTest::newRow("active face") << plain + "[X.Active]\nFace=#ff8800 0, #ee7700 1\n"
                                 << int(C::Face) << 1;
    QTest::newRow("inactive text") << plain + "[X.Inactive]\nText=#999999\n" << int(C::Face) << 1;
    // The radius counts as a change of the face, not of the outline alone.
    QTest::newRow("inactive radius") << plain + "[X.Inactive]\nRadius=2\n" << int(C::Face) << 1;
    // What both windows get alike tells nothing apart.
    QTest::newRow("same either way")
        << plain + "[X.Active]\nBorder=#333333\n[X.Inactive]\nBorder=#333333\n"
        << int(C::None) << 1;
    // X holds nothing but Like, so the difference has to come from the inactive group of its base.
    QTest::newRow("from a base") << QByteArray("[B]\nBorder=#222222\nBorderWidth=1\n"
                                               "[B.Inactive]\nBorder=#888888\n[X]\nLike=B\n")
                                 << int(C::Outline) << 1;
}

void TestSkinSection::activationChangeIsWhatDiffers()
{
    QFETCH(QByteArray, text);
    QFETCH(int, change);
    QFETCH(int, outline);
    const SkinSection section = SkinSection::read(SkinSettings::parse(text), QStringLiteral("X"));
    QVERIFY(!section.isEmpty());
    QCOMPARE(int(section.activationChange()), change);
    QCOMPARE(section.outlineWidth(), outline);
}

void TestSkinSection::launcherSkinHasItsSections()
{
    const SkinData skin = SkinData::load(QStringLiteral(":/skins/beijing-ext"));
    QVERIFY(skin.isValid());
    // QVERIFY2 returns on a null section, so the pointers dereferenced further down are known to
    // exist.
    for (const char *name :
         {"FORM", "CAPTION", "CAPTIONBUTTON", "CAPTIONCLOSE", "BUTTON", "EDIT", "TOOLTIP"})
        QVERIFY2(skin.section(QLatin1String(name)), name);
    // Group names that are settings or states are not sections.
    QVERIFY(!skin.section(QStringLiteral("Caption")));
    // A state group is reached through faceFor() on its section, not by its dotted name.
    QVERIFY(!skin.section(QStringLiteral("BUTTON.Hover")));
    // The close button is the caption button with its own hover.
    const SkinSection *close = skin.section(QStringLiteral("CAPTIONCLOSE"));
    const SkinSection *button = skin.section(QStringLiteral("CAPTIONBUTTON"));
    // The two sections are compared with each other instead of with fixed colours, so recolouring
    // the skin does not break the test as long as this relation holds.
    QCOMPARE(close->faceFor(SkinSection::Active).border,
             button->faceFor(SkinSection::Active).border);
    QVERIFY(close->faceFor(SkinSection::Hover).border !=
            button->faceFor(SkinSection::Hover).border);
    // A folder without a skin yields an invalid SkinData, which callers can tell by isValid().
    QVERIFY(!SkinData::load(QStringLiteral(":/skins/nowhere")).isValid());
    // An inactive window's frame differs in its outline alone, its caption
    // all over, its buttons not at all.
    using C = SkinSection::ActivationChange;
    QCOMPARE(skin.section(QStringLiteral("FORM"))->activationChange(), C::Outline);
    QCOMPARE(skin.section(QStringLiteral("CAPTION"))->activationChange(), C::Face);
    QCOMPARE(skin.section(QStringLiteral("BUTTON"))->activationChange(), C::None);
}

QTEST_MAIN(TestSkinSection)
#include "tst_skinsection.moc"

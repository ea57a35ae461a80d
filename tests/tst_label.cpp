/*
 * Compares labels pixel for pixel with a reference drawn by the style, and their sizes with those
 * of the font metrics. Two helpers make the images, one from the label itself and one from
 * QStyle::drawItemText, with the same size, format and density, so that they can be compared
 * directly. The reference is right only if it gets the same alignment, tab and wrapping flags as
 * the label, which is why each test works these out first. The tests go from labels made for the
 * purpose, through those in the launcher's windows, to one label that is changed step by step.
 */
#include "AllForms.h"
#include "LauncherTestCase.h"

#include "forms/DesignFont.h"
#include "forms/TForm.h"
#include "forms/TLabel.h"

#include <QtTest>

#include <QLabel>
#include <QPainter>
#include <QStyle>

namespace {

// `widget` drawn alone on a transparent image, at the density of `ratio`.
QImage drawn(QWidget *widget, qreal ratio)
{
    // Rounds to whole device pixels: 101x15 at 1.5 is 151.5x22.5 and becomes 152x23. The reference
    // is rounded in the same way.
    QImage image((QSizeF(widget->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out DrawWindowBackground, which is on by default and could fill
    // the transparent image behind the text.
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// A caption drawn as the style draws a label's plain text, in a rectangle
// the size of `label`: the way labels were drawn before they kept their
// layout.
QImage drawnByStyle(const TLabel *label, const QString &caption, int flags, qreal ratio)
{
    QImage image((QSizeF(label->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // A painter on an image does not know the label's font, so it has to be set; the colour comes
    // from the palette and role passed below.
    painter.setFont(label->font());
    // The argument true asks for enabled text, so this helper cannot serve as the reference for a
    // disabled label.
    label->style()->drawItemText(&painter, label->rect(), flags, label->palette(), true, caption,
                                 label->foregroundRole());
    return image;
}

// The size the font metrics give the caption, as labels were measured before.
QSize measuredByMetrics(const TLabel *label, const QString &caption, int flags, int width)
{
    // A width of 0 means no wrapping, and the room is then just a large square. When wrapping, the
    // width is the limit and the height leaves space for many lines.
    const QRect room = width > 0 ? QRect(0, 0, width, 20000) : QRect(0, 0, 2000, 2000);
    return QFontMetrics(label->font()).boundingRect(room, flags, caption).size();
}

} // namespace

// A label measures and draws its caption exactly as the style and the font
// metrics do, while shaping its text only once.
class TestLabel : public LauncherTestCase
{
    Q_OBJECT

private slots:
    // Runs once before the other slots and their data, and so before the rows are built from
    // allForms().
    void initTestCase() { startLauncher(); }
    void drawsAsTheStyleDraws_data();
    void drawsAsTheStyleDraws();
    void windowsLabelsDrawAsTheStyleDraws_data();
    void windowsLabelsDrawAsTheStyleDraws();
    void followsChangesOfTextFontAndColour();
};

void TestLabel::drawsAsTheStyleDraws_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("alignment");
    // In logical pixels; 0 leaves the caption unwrapped.
    QTest::addColumn<int>("wrapWidth");
    QTest::addColumn<qreal>("ratio");

    const int topLeft = Qt::AlignLeft | Qt::AlignTop;
    const QString lines =
        QStringLiteral("Первая строка подписи\nвторая, подлиннее первой\nи третья");
    const QString paragraph = QStringLiteral("Одна длинная строка, которая не помещается в "
                                             "отведённую ей ширину и переносится по словам");
    // Twelve captions at three densities make 36 rows. At 1.5 logical positions can fall between
    // device pixels, so rounding differences would show there.
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        // Returns a pointer because a lambda with a deduced return type would return the row by
        // value, and QTestData cannot be copied. A row is named like "tabs at 1.5".
        const auto row = [ratio](const char *name) {
            return &QTest::addRow("%s at %g", name, ratio);
        };
        *row("one line") << QStringLiteral("Что такое Tovix (Товикс)?") << 13 << false << topLeft
                         << 0 << ratio;
        *row("large bold") << QStringLiteral("CMS Tovix !") << 16 << true << topLeft << 0 << ratio;
        *row("several lines") << lines << 11 << false << topLeft << 0 << ratio;
        *row("windows line ends") << QString(lines).replace(QLatin1String("\n"),
                                                            QLatin1String("\r\n"))
                                  << 11 << false << topLeft << 0 << ratio;
        *row("blank line") << QStringLiteral("Абзац один.\n\nАбзац два.") << 11 << false << topLeft
                           << 0 << ratio;
        *row("tabs") << QStringLiteral("Имя:\tзначение\nДлинное имя:\tещё") << 11 << false
                     << topLeft << 0 << ratio;
        *row("trailing spaces") << QStringLiteral("подпись   \n  с пробелами  ") << 11 << false
                                << topLeft << 0 << ratio;
        *row("right") << lines << 11 << false << int(Qt::AlignRight | Qt::AlignTop) << 0 << ratio;
        *row("centred") << lines << 11 << false << int(Qt::AlignHCenter | Qt::AlignVCenter) << 0
                        << ratio;
        *row("bottom") << lines << 11 << false << int(Qt::AlignLeft | Qt::AlignBottom) << 0
                       << ratio;
        *row("wrapped") << paragraph << 11 << false << topLeft << 200 << ratio;
        *row("wrapped, centred") << paragraph << 13 << false << int(Qt::AlignHCenter) << 170
                                 << ratio;
    }
}

void TestLabel::drawsAsTheStyleDraws()
{
    QFETCH(QString, caption);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(int, alignment);
    QFETCH(int, wrapWidth);
    QFETCH(qreal, ratio);

    QWidget window;
    window.resize(900, 300);
    auto *label = new TLabel(&window);
    QFont font = DesignFont::font(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::Alignment(alignment));
    label->setCaption(caption);
    label->setWrapWidth(wrapWidth);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Only a label with a wrap width may report itself as reflowed.
    QCOMPARE(label->isReflowed(), wrapWidth > 0);

    // The flags the label is expected to use: its alignment, tabs expanded and, with a width such
    // as 200, word wrap.
    const int flags = alignment | Qt::TextExpandTabs | (wrapWidth > 0 ? int(Qt::TextWordWrap) : 0);
    QCOMPARE(label->textSize(), measuredByMetrics(label, caption, flags, wrapWidth));
    // A label that sizes itself must fit its text exactly, with no margin.
    QCOMPARE(label->size(), label->textSize());
    QCOMPARE(drawn(label, ratio), drawnByStyle(label, caption, flags, ratio));

    // In a label wider and taller than its text, where alignment shows.
    label->setAutoSize(false);
    // The extra space is odd both ways, so centred text has half a pixel to round, and label and
    // style must round it alike.
    label->resize(label->size() + QSize(57, 23));
    QCOMPARE(drawn(label, ratio), drawnByStyle(label, caption, flags, ratio));
}

void TestLabel::windowsLabelsDrawAsTheStyleDraws_data()
{
    QTest::addColumn<TForm *>("form");
    // Forms without labels get no row, since the test demands at least one comparison for each
    // form.
    for (TForm *form : allForms())
        if (!form->findChildren<TLabel *>().isEmpty())
            QTest::newRow(form->metaObject()->className()) << form;
}

void TestLabel::windowsLabelsDrawAsTheStyleDraws()
{
    QFETCH(TForm *, form);
    // Remembered so that the test closes only a window it opened itself.
    const bool wasVisible = form->isVisible();
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const QList<TLabel *> labels = form->findChildren<TLabel *>();
    int compared = 0;
    for (TLabel *label : labels) {
        // Hidden, empty and reflowed labels are left out; the flags below have no word wrap and
        // would not fit a reflowed one.
        if (!label->isVisible() || label->text().isEmpty() || label->isReflowed())
            continue;
        const int flags = int(label->alignment()) | Qt::TextExpandTabs;
        // Links are drawn by QLabel through a text document, in their own way.
        if (label->focusPolicy() != Qt::NoFocus)
            continue;
        // Compared as a condition so that a failure can name the label.
        QVERIFY2(drawn(label, 1) == drawnByStyle(label, label->text(), flags, 1),
                 qPrintable(label->objectName()));
        QCOMPARE(label->textSize(), measuredByMetrics(label, label->text(), flags, 0));
        ++compared;
    }
    // Fails when every label was skipped, which would otherwise look like a pass.
    QVERIFY(compared > 0);
    if (!wasVisible)
        form->close();
}

void TestLabel::followsChangesOfTextFontAndColour()
{
    QWidget window;
    window.resize(600, 200);
    auto *label = new TLabel(&window);
    label->setFont(DesignFont::font(11));
    label->setCaption(QStringLiteral("Короткая"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs;
    // Kept to show later that the picture really changed with the caption.
    const QImage shortCaption = drawn(label, 1);

    const QString longer = QStringLiteral("Подпись длиннее прежней");
    label->setCaption(longer);
    // The label must have taken its new size by itself: nothing here resizes it.
    QCOMPARE(label->size(), measuredByMetrics(label, longer, flags, 0));
    QCOMPARE(drawn(label, 1), drawnByStyle(label, longer, flags, 1));
    QVERIFY(drawn(label, 1) != shortCaption);

    // The caption stays the same, so a layout kept for the old font would show up in both the size
    // and the picture.
    label->setFontHeight(-16);
    QCOMPARE(label->size(), measuredByMetrics(label, longer, flags, 0));
    QCOMPARE(drawn(label, 1), drawnByStyle(label, longer, flags, 1));

    label->setFontColor(QColor(255, 0, 0));
    const QImage red = drawn(label, 1);
    QCOMPARE(red, drawnByStyle(label, longer, flags, 1));
    bool hasRed = false;
    // Looks for one fully opaque pixel of pure red and stops at the first. The comparison above
    // would also hold if neither picture had taken the new colour.
    for (int y = 0; y < red.height() && !hasRed; ++y)
        for (int x = 0; x < red.width() && !hasRed; ++x)
            hasRed = qAlpha(red.pixel(x, y)) == 255 && red.pixelColor(x, y) == QColor(255, 0, 0);
    QVERIFY(hasRed);

    // Disabled text is the style's to draw, in its disabled colours.
    label->setEnabled(false);
    // Built by hand at ratio 1, with false for the enabled state, because drawnByStyle() draws
    // only enabled text.
    QImage disabled((QSizeF(label->size())).toSize(), QImage::Format_ARGB32_Premultiplied);
    disabled.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is compared.
        QPainter painter(&disabled);
        painter.setFont(label->font());
        label->style()->drawItemText(&painter, label->rect(), flags, label->palette(), false,
                                     longer, label->foregroundRole());
    }
    QCOMPARE(drawn(label, 1), disabled);
}

// Supplies main(). The moc file is included after it because a class with Q_OBJECT is defined in
// this source file and not in a header.
QTEST_MAIN(TestLabel)
#include "tst_label.moc"

#include "LauncherTestCase.h"

#include "forms/DesignFont.h"
#include "forms/TForm.h"
#include "launcher/DonationNotices.h"
#include "launcher/Unit1.h"
#include "skin/TCaptionBar.h"
#include "skin/TCaptionButton.h"

#include "AllForms.h"

#include <QtTest>

#include <QAbstractButton>
#include <QGlyphRun>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRawFont>
#include <QTextLayout>
#include <QToolTip>

namespace {

// The characters of `text` that `font` cannot draw by itself.
QString missingCharacters(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    QString missing;
    for (const char32_t character : text.toUcs4()) {
        if (character < 0x20)
            continue; // line breaks and tabs are layout, not glyphs
        if (!metrics.inFontUcs4(character))
            missing += QString::fromUcs4(&character, 1);
    }
    return missing;
}

// The families whose glyphs draw `text` in `font`, in the order met.
QStringList familiesDrawing(const QFont &font, QString text)
{
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QString family = run.rawFont().familyName();
        if (!families.contains(family))
            families << family;
    }
    return families;
}

} // namespace

// The program draws its texts in the design font alone, without falling back
// to other families for missing characters; every text must be covered.
class TestFontCoverage : public LauncherTestCase
{
    Q_OBJECT

private slots:
    void initTestCase() { createWindows(); }
    void everyTextIsCovered_data();
    void everyTextIsCovered();
};

void TestFontCoverage::everyTextIsCovered_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("text");
    const auto add = [](const QString &where, const QFont &font, const QString &text) {
        if (!text.isEmpty())
            QTest::newRow(qPrintable(where)) << font << text;
    };
    for (TForm *form : allForms()) {
        const QString name = form->objectName();
        QFont caption = form->captionBar()->font();
        caption.setBold(true);
        add(name + QStringLiteral(" caption"), caption, form->windowTitle());
        for (QWidget *widget : form->findChildren<QWidget *>()) {
            const QString where = name + QLatin1Char(' ') + widget->objectName();
            if (auto *label = qobject_cast<QLabel *>(widget))
                add(where, label->font(), label->text());
            else if (auto *button = qobject_cast<QAbstractButton *>(widget))
                add(where, button->font(), button->text());
            else if (auto *memo = qobject_cast<QPlainTextEdit *>(widget))
                add(where, memo->font(), memo->toPlainText());
            add(where + QStringLiteral(" tip"), QToolTip::font(), widget->toolTip());
        }
    }
    const QFont messages = QApplication::font();
    add(QStringLiteral("developers' notice"), messages, DonationNotices::developersNotice());
    add(QStringLiteral("author's notice"), messages, DonationNotices::authorNotice());
    add(QStringLiteral("context menu"), messages, QStringLiteral("Открыть Копировать адрес"));
    // Captions too long for their bar end in an ellipsis.
    add(QStringLiteral("ellipsis"), messages, QStringLiteral("…"));
}

void TestFontCoverage::everyTextIsCovered()
{
    QFETCH(QFont, font);
    QFETCH(QString, text);
    QCOMPARE(missingCharacters(font, text), QString());
    // And it is drawn in that family alone, whatever fallbacks the system has.
    QCOMPARE(familiesDrawing(font, text), QStringList{QFontInfo(DesignFont::font()).family()});
}

QTEST_MAIN(TestFontCoverage)
#include "tst_fontcoverage.moc"

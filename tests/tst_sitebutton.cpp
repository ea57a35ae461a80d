/*
 * Drives the window that sBitBtn37 opens on Form1 and checks the memo in it, from its designed
 * geometry to its exact text and its behaviour under real key events. Qt Test runs the slots in
 * declaration order on one running launcher, so the memo's text, selection and focus carry over
 * from one to the next. The slots that expect the untouched snippet therefore come before the one
 * that types into it and leaves its edit there.
 */
#include "LauncherTestCase.h"

#include "app/WindowSet.h"
#include "info/SiteButtonSnippet.h"
#include "info/Unit2.h"
#include "launcher/Unit1.h"
#include "skin/TsMemo.h"

#include <QtTest>

#include <QClipboard>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QXmlStreamReader>

namespace {
TsMemo *memo()
{
    return Form2->findChild<TsMemo *>(QStringLiteral("sMemo1"));
}
} // namespace

// The window that offers the site-button HTML for copying.
class TestSiteButton : public LauncherTestCase
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        startLauncher();
        QTest::mouseClick(Form1->findChild<QPushButton *>(QStringLiteral("sBitBtn37")),
                          Qt::LeftButton);
        // A failure in initTestCase makes Qt Test skip the remaining slots, so they can rely on
        // Form2 being on screen.
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
    }

    void memoIsDesigned();
    void snippetIsTheButtonHtml();
    void snippetIsBuiltFromTheSiteAddress();
    void copyGivesTheSnippetBack();
    void editedTextSurvivesClosing();
};

void TestSiteButton::memoIsDesigned()
{
    TsMemo *m = memo();
    QVERIFY(m);
    // The box spans x 8 to 344 and y 8 to 72, so the client area must be at least 345 by 73 pixels
    // to contain it.
    QCOMPARE(m->geometry(), QRect(8, 8, 337, 65));
    QVERIFY(Form2->clientArea()->rect().contains(m->geometry()));
    QCOMPARE(m->skinSection(), QStringLiteral("EDIT"));
    QCOMPARE(m->color(), QColor(Qt::white));
    QCOMPARE(m->fontColor(), QColor(Qt::black));
    QCOMPARE(QFontInfo(m->font()).pixelSize(), 11);
    QVERIFY(!m->isReadOnly());
    QCOMPARE(m->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(m->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(m->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(Form2->focusWidget(), m);

    // Wrapped into several lines, all of them inside the box.
    QTextDocument *doc = m->document();
    int lines = 0;
    // The snippet has no line breaks and forms one block, so wrapped lines have to be counted in
    // the block layouts.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        lines += b.layout()->lineCount();
    QVERIFY(lines > 1);
    // QPlainTextEdit's document reports its height in lines, not pixels: 4 lines at a spacing of
    // 13 need 52 pixels. With both scroll bars off, overflowing text would be hidden.
    QVERIFY2(m->document()->size().height() * m->fontMetrics().lineSpacing() <=
                 m->viewport()->height(),
             "the snippet does not fit the box");
}

void TestSiteButton::snippetIsTheButtonHtml()
{
    const QString snippet = memo()->toPlainText();
    QVERIFY(!snippet.contains(QLatin1Char('\n')));
    QVERIFY(!snippet.contains(QLatin1Char('\r')));
    QVERIFY(snippet.contains(QStringLiteral("\" />")));

    // Inside a root element, stray text beside the link becomes a text event in the list instead
    // of a parse error.
    QXmlStreamReader xml(QStringLiteral("<root>") + snippet + QStringLiteral("</root>"));
    QStringList events;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Comment:
            events << QStringLiteral("comment:") + xml.text().toString();
            break;
        case QXmlStreamReader::StartElement: {
            QStringList attributes;
            for (const QXmlStreamAttribute &a : xml.attributes())
                attributes << a.name().toString() + '=' + a.value().toString();
            events << QStringLiteral("start:") + xml.name().toString() + ' ' +
                          attributes.join(QLatin1Char(' '));
            break;
        }
        case QXmlStreamReader::EndElement:
            events << QStringLiteral("end:") + xml.name().toString();
            break;
        case QXmlStreamReader::Characters:
            events << QStringLiteral("text:") + xml.text().toString();
            break;
        default:
            break;
        }
    }
    // The loop also ends on a parse error, so a truncated event list is reported here first.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Attributes keep their source order, so that order is checked too. Root has none, which
    // leaves a trailing space, and the self-closed img still gives an end event.
    const QStringList expected{
        "start:root ",
        "comment: TOVIX CMS ",
        "start:a href=http://tovix-cms.ru title=Бесплатная CMS Tovix",
        "start:img src=http://tovix-cms.ru/sys/img/button.gif title=Бесплатная CMS Tovix "
        "alt=Бесплатная CMS Tovix",
        "end:img",
        "end:a",
        "comment: END TOVIX CMS ",
        "end:root"};
    QCOMPARE(events, expected);
}

void TestSiteButton::snippetIsBuiltFromTheSiteAddress()
{
    QCOMPARE(SiteButtonSnippet::build(QStringLiteral("http://example.org")),
             QStringLiteral("<!-- TOVIX CMS --><a href=\"http://example.org\" title=\"Бесплатная "
                            "CMS Tovix\"><img src=\"http://example.org/sys/img/button.gif\" "
                            "title=\"Бесплатная CMS Tovix\" alt=\"Бесплатная CMS Tovix\" "
                            "/></a><!-- END TOVIX CMS -->"));
}

void TestSiteButton::copyGivesTheSnippetBack()
{
    const QString snippet = memo()->toPlainText();
    // Emptying the clipboard first means the match below can only come from the copy.
    QApplication::clipboard()->clear();
    memo()->setFocus();
    // Keys sent to the window go to its focus widget, hence the setFocus before them.
    QTest::keyClick(Form2->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Form2->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), snippet);
    QCOMPARE(memo()->toPlainText(), snippet);
}

void TestSiteButton::editedTextSurvivesClosing()
{
    memo()->setFocus();
    // Ctrl+End also drops the selection left by the copy test; otherwise typing would replace the
    // snippet.
    QTest::keyClick(Form2->windowHandle(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(memo(), QStringLiteral(" edited "));
    // Cyrillic text arrives as key events that carry their text.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ё"));
    QApplication::sendEvent(memo(), &press);
    const QString edited = memo()->toPlainText();
    QVERIFY(edited.endsWith(QStringLiteral("<!-- END TOVIX CMS --> edited ё")));

    Form2->close();
    QVERIFY(!Form2->isVisible());
    QTest::mouseClick(Form1->findChild<QPushButton *>(QStringLiteral("sBitBtn37")), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    QCOMPARE(memo()->toPlainText(), edited);
}

QTEST_MAIN(TestSiteButton)
#include "tst_sitebutton.moc"

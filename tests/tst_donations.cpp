/*
 * Checks the wallet lists and the notices built from them, then clicks two pictures on Form1 and
 * compares the message box with those notices. The picture test takes its expected text from
 * DonationNotices itself, so the literal strings in the notice tests are what pins the wording.
 * Notices separate lines with a carriage return while the box reports newlines, and the comparison
 * converts between them.
 */
#include "LauncherTestCase.h"
#include "app/WindowSet.h"
#include "forms/TImage.h"
#include "forms/TMessageForm.h"
#include "launcher/DonationNotices.h"
#include "launcher/Unit1.h"
#include "skin/TCaptionBar.h"

#include <QtTest>

#include <QRegularExpression>

// The two donation notices and where their texts come from.
class TestDonations : public LauncherTestCase
{
    Q_OBJECT

private slots:
    void shippedWalletsAreWellFormed();
    void developersNoticeGroupsDigits();
    void authorNoticeKeepsDigitsTogether();
    void groupedWallet_data();
    void groupedWallet();
    void pictureShowsNotice_data();
    void pictureShowsNotice();
};

void TestDonations::shippedWalletsAreWellFormed()
{
    // The anchors demand one capital Latin letter and exactly twelve digits, so a wallet already
    // grouped with blanks fails.
    const QRegularExpression wallet(QStringLiteral("^[A-Z][0-9]{12}$"));
    QStringList letters;
    for (const QString &w : DonationNotices::developersWallets()) {
        QVERIFY2(wallet.match(w).hasMatch(), qPrintable(w));
        letters << w.left(1);
    }
    // Comparing the collected first letters fixes the number of wallets and their order as well.
    QCOMPARE(letters, (QStringList{"R", "Z", "U"}));
    letters.clear();
    for (const QString &w : DonationNotices::authorWallets()) {
        QVERIFY2(wallet.match(w).hasMatch(), qPrintable(w));
        letters << w.left(1);
    }
    QCOMPARE(letters, (QStringList{"R", "Z"}));
    // The two lists hold different numbers.
    for (const QString &a : DonationNotices::developersWallets())
        for (const QString &b : DonationNotices::authorWallets())
            QVERIFY(a.mid(1) != b.mid(1));
}

void TestDonations::developersNoticeGroupsDigits()
{
    // R418205736291 becomes "R 418 205 736 291": the letter, then four groups of three. The
    // carriage return stands between wallets, not after the last.
    QCOMPARE(DonationNotices::developersNotice(),
             QStringLiteral("R 418 205 736 291\rZ 306 719 482 650\rU 952 083 147 726"));
}

void TestDonations::authorNoticeKeepsDigitsTogether()
{
    QCOMPARE(DonationNotices::authorNotice(),
             QStringLiteral("Сказать спасибо Автору программы можно переведя деньги на его "
                            "реквизиты.\rR287419630548\rZ174630295817"));
    // Any other list is written the same way.
    QCOMPARE(DonationNotices::authorNotice({"R000000000001", "Z000000000002"}).section('\r', 1),
             QStringLiteral("R000000000001\rZ000000000002"));
}

void TestDonations::groupedWallet_data()
{
    QTest::addColumn<QString>("wallet");
    QTest::addColumn<QString>("grouped");
    QTest::newRow("R") << "R123456789012"
                       << "R 123 456 789 012";
    // These zeros would vanish if the digits were handled as a number instead of as text.
    QTest::newRow("leading zeros") << "Z000111222333"
                                   << "Z 000 111 222 333";
    QTest::newRow("U") << "U952083147726"
                       << "U 952 083 147 726";
}

void TestDonations::groupedWallet()
{
    QFETCH(QString, wallet);
    QFETCH(QString, grouped);
    QCOMPARE(DonationNotices::groupedWallet(wallet), grouped);
    // Passing the same wallet twice shows that a repeated entry is kept and written twice.
    QCOMPARE(DonationNotices::developersNotice({wallet, wallet}), grouped + '\r' + grouped);
}

void TestDonations::pictureShowsNotice_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("text");
    QTest::newRow("Image2") << "Image2" << DonationNotices::developersNotice();
    QTest::newRow("Image3") << "Image3" << DonationNotices::authorNotice();
}

void TestDonations::pictureShowsNotice()
{
    QFETCH(QString, picture);
    QFETCH(QString, text);

    auto *image = Form1->findChild<TImage *>(picture);
    QVERIFY(image);
    // The callback only copies values out, and the checks follow after the click. A failed QVERIFY
    // inside the lambda would return from the lambda alone and let the test run on.
    bool boxWasOpen = false;
    QString caption;
    QString shown;
    bool modal = false;
    // Has to be arranged before the click, which does not return while the box is open.
    whenMessageBoxOpens([&](TMessageForm *box) {
        boxWasOpen = box->isVisible();
        caption = box->captionBar()->caption();
        shown = box->text();
        modal = box->windowModality() == Qt::ApplicationModal;
    });
    // Returns only once the box is closed.
    QTest::mouseClick(image, Qt::LeftButton, Qt::NoModifier, image->rect().center());
    QVERIFY(boxWasOpen);
    QVERIFY(modal);
    QCOMPARE(caption, QStringLiteral("CMS Tovix"));
    // replace() works in place, so it is given a copy of the fetched text.
    QCOMPARE(shown, QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    // Both notices have three lines: three wallets for Image2, a sentence and two wallets for
    // Image3.
    QCOMPARE(shown.count(QLatin1Char('\n')), 2);
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(TestDonations)
#include "tst_donations.moc"

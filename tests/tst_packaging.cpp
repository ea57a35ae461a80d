#include "launcher/LinkTable.h"

#include <QtTest>

#include <QDate>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <functional>

namespace {

const QString appId = QStringLiteral("ru.tovix_cms.Launcher");

// An exit code of -1 means that the program crashed or did not finish in time; output then helps
// to explain the failure.
struct Run
{
    int exitCode;
    QString output;
};

Run run(const QString &program, const QStringList &arguments,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    // Both channels are merged so that a failed check can print whatever the tool said, wherever
    // it said it.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // Leaving here destroys the QProcess, which kills a child that is still running.
    if (!process.waitForFinished(120000))
        return {-1, QStringLiteral("did not finish")};
    // The exit code means nothing after a crash, so it is replaced by -1 and cannot pass for
    // success.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

// Reads two bytes at any offset, aligned or not, with the low byte first: 20 00 gives 32. The
// range is not checked, so at + 2 must lie within the data.
quint16 le16(const QByteArray &data, int at)
{
    return qFromLittleEndian<quint16>(data.constData() + at);
}

quint32 le32(const QByteArray &data, int at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

// A loose range, so that shading and a reduced palette still pass. 255, 140, 0 is accepted; pure
// red fails on green, and yellow or white fails because green is too high.
bool isOrange(QRgb colour)
{
    return qRed(colour) > 200 && qGreen(colour) > 70 && qGreen(colour) < 200 && qBlue(colour) < 90;
}

} // namespace

// The launcher as it is installed: files in place, desktop entry and
// AppStream data valid, and the Windows icon and version record.
class TestPackaging : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installedFilesInPlace_data();
    void installedFilesInPlace();
    void themeIconsHaveNominalSizes();
    void executableHasNoRunPath();
    void manPageCompressedWithoutTimeStamp();
    void copyrightIsMachineReadable();
    void versionFollowsProject_data();
    void versionFollowsProject();
    void validatorsAcceptInstalledFiles_data();
    void validatorsAcceptInstalledFiles();
    void quickActionsOpenCatalogueAddresses_data();
    void quickActionsOpenCatalogueAddresses();
    void windowsIconHoldsEverySize_data();
    void windowsIconHoldsEverySize();

private:
    QTemporaryDir stage_;
    QString prefix_;
};

void TestPackaging::initTestCase()
{
    QVERIFY(stage_.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // DESTDIR is put in front of the prefix, so the installation works as if for /usr while the
    // files land in the stage and the system stays untouched.
    environment.insert(QStringLiteral("DESTDIR"), stage_.path());
    const Run install = run(QStringLiteral(TOVIX_CMAKE_COMMAND),
                            {QStringLiteral("--install"), QStringLiteral(TOVIX_BINARY_DIR),
                             QStringLiteral("--prefix"), QStringLiteral("/usr")},
                            environment);
    QVERIFY2(install.exitCode == 0, qPrintable(install.output));
    prefix_ = stage_.path() + QStringLiteral("/usr");
}

void TestPackaging::installedFilesInPlace_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("program") << "bin/cms-tovix";
    QTest::newRow("desktop entry") << "share/applications/" + appId + ".desktop";
    QTest::newRow("metainfo") << "share/metainfo/" + appId + ".metainfo.xml";
    QTest::newRow("scalable icon") << "share/icons/hicolor/scalable/apps/" + appId + ".svg";
    QTest::newRow("man page") << "share/man/man1/cms-tovix.1.gz";
    QTest::newRow("copyright") << "share/doc/cms-tovix/copyright";
    // %1 appears twice and one arg() call fills both places, as in 48x48. The sizes must match the
    // list in themeIconsHaveNominalSizes().
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        QTest::newRow(qPrintable(QStringLiteral("icon %1").arg(size)))
            << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(appId);
}

void TestPackaging::installedFilesInPlace()
{
    QFETCH(QString, path);
    const QFileInfo file(prefix_ + QLatin1Char('/') + path);
    QVERIFY2(file.isFile(), qPrintable(file.filePath()));
    QVERIFY(file.size() > 0);
    // Only the program needs the execute bit; the other rows are plain data files.
    if (path.startsWith(QLatin1String("bin/")))
        QVERIFY(file.isExecutable());
}

void TestPackaging::themeIconsHaveNominalSizes()
{
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QImage icon(QStringLiteral("%1/share/icons/hicolor/%2x%2/apps/%3.png")
                              .arg(prefix_)
                              .arg(size)
                              .arg(appId));
        // A missing or unreadable file gives a null image of size 0 by 0, which fails here before
        // any pixel is read.
        QCOMPARE(icon.size(), QSize(size, size));
        QVERIFY(icon.hasAlphaChannel());
        // Corners clear, the disc orange.
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        // The sample point is 9, 19 on a grid of 32, scaled with integer division: 4, 9 in the 16
        // pixel icon and 72, 152 in the 256 pixel one. windowsIconHoldsEverySize() uses the same
        // point.
        QVERIFY(isOrange(icon.pixel(size * 9 / 32, size * 19 / 32)));
    }
}

void TestPackaging::executableHasNoRunPath()
{
    const Run dynamic = run(QStringLiteral("readelf"),
                            {QStringLiteral("-d"), prefix_ + QStringLiteral("/bin/cms-tovix")});
    QCOMPARE(dynamic.exitCode, 0);
    // Shows that readelf really listed a dynamic section; without it, finding no run path would
    // prove nothing.
    QVERIFY(dynamic.output.contains(QStringLiteral("NEEDED")));
    // Both names are searched because "RPATH" is not contained in "RUNPATH".
    QVERIFY2(!dynamic.output.contains(QStringLiteral("RUNPATH")) &&
                 !dynamic.output.contains(QStringLiteral("RPATH")),
             qPrintable(dynamic.output));
}

void TestPackaging::manPageCompressedWithoutTimeStamp()
{
    QFile page(prefix_ + QStringLiteral("/share/man/man1/cms-tovix.1.gz"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    // Ten bytes are the fixed part of a gzip header: two magic bytes, the method (8 for deflate),
    // flags, four bytes of time from offset 4, the extra flags at offset 8 and the system.
    const QByteArray header = page.read(10);
    QCOMPARE(header.size(), 10);
    QCOMPARE(header.left(3), QByteArray("\x1f\x8b\x08"));
    QCOMPARE(le32(header, 4), quint32(0)); // no modification time: same bytes every build
    QCOMPARE(int(quint8(header[8])), 2);   // best compression
}

void TestPackaging::copyrightIsMachineReadable()
{
    QFile file(prefix_ + QStringLiteral("/share/doc/cms-tovix/copyright"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.startsWith(QStringLiteral(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
    // Every licence a paragraph names is given in full below.
    const QRegularExpression named(QStringLiteral("^Files: .*\\nCopyright: .*\\nLicense: (\\S+)$"),
                                   QRegularExpression::MultilineOption);
    QStringList licences;
    for (const QRegularExpressionMatch &match : named.globalMatch(text))
        licences << match.captured(1);
    // The order counts too: the MIT paragraph has to come before the CC0 one.
    QCOMPARE(licences, (QStringList{"MIT", "CC0-1.0"}));
    for (const QString &licence : licences)
        QVERIFY2(text.contains(QStringLiteral("\n\nLicense: %1\n ").arg(licence)),
                 qPrintable(licence));
    QVERIFY(text.contains(QStringLiteral("Files: packaging/%1.metainfo.xml.in\n").arg(appId)));
}

void TestPackaging::versionFollowsProject_data()
{
    const QString version = QStringLiteral(TOVIX_PROJECT_VERSION);
    // The numeric fields of a Windows version record are separated by commas, so 1.2.3 is looked
    // for as 1,2,3.
    const QString commas = QString(version).replace(QLatin1Char('.'), QLatin1Char(','));
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // This mark is replaced by prefix_ in versionFollowsProject(); the other rows use their paths
    // as they are.
    const QString installed = QStringLiteral("<install>/share/");
    QTest::newRow("metainfo release") << installed + "metainfo/" + appId + ".metainfo.xml"
                                      << QStringLiteral("<release version=\"%1\" date=\"%2\"/>")
                                             .arg(version, QStringLiteral(TOVIX_RELEASE_DATE));
    QTest::newRow("man page") << QStringLiteral(TOVIX_BINARY_DIR "/cms-tovix.1")
                              << QStringLiteral("\"cms-tovix %1\"").arg(version);
    QTest::newRow("Windows file version")
        << QStringLiteral(TOVIX_RC) << QStringLiteral("FILEVERSION %1\n").arg(commas);
    QTest::newRow("Windows product version")
        << QStringLiteral(TOVIX_RC) << QStringLiteral("PRODUCTVERSION %1\n").arg(commas);
    QTest::newRow("Windows version strings")
        << QStringLiteral(TOVIX_RC) << QStringLiteral("\"ProductVersion\", \"%1\"").arg(version);
    QTest::newRow("Debian changelog") << QStringLiteral(TOVIX_SOURCE_DIR "/debian/changelog")
                                      << QStringLiteral("cms-tovix (%1-").arg(version);
    const QString rpmFile = QStringLiteral(TOVIX_SOURCE_DIR "/packaging/rpm/cms-tovix.recipe");
    QTest::newRow("RPM version") << rpmFile
                                 << QStringLiteral("\nVersion:        %1\n").arg(version);
    // %1 takes the release date in the form RPM expects: short weekday, short month, two-digit day
    // and year. %2 takes the version. "%changelog" stays as it is, because arg() replaces only
    // numbered marks. The text is tied to the heading, so it matches the first entry and no older
    // one.
    QTest::newRow("RPM changelog")
        << rpmFile
        << QStringLiteral("\n%changelog\n* %1 CMS Tovix launcher maintainers "
                          "<launcher@tovix-cms.ru> - %2-")
               .arg(QDate::fromString(QStringLiteral(TOVIX_RELEASE_DATE), Qt::ISODate)
                        .toString(QStringLiteral("ddd MMM dd yyyy")),
                    version);
}

void TestPackaging::versionFollowsProject()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    // replace() changes path itself, so the message below and the checks on its ending see the
    // real file name.
    QFile file(path.replace(QStringLiteral("<install>"), prefix_));
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(path));
    const QString text = QString::fromUtf8(file.readAll());
    // The changelog's newest entry comes first.
    const bool found = path.endsWith(QLatin1String("changelog")) ? text.startsWith(expected)
                                                                 : text.contains(expected);
    QVERIFY2(found, qPrintable(expected));
    // No other version is left written in it.
    QVERIFY(!text.contains(QStringLiteral("@PROJECT_VERSION@")));
    // The dotted version must stand in the resource script exactly twice. The comma forms do not
    // count, and a third or a missing copy fails.
    if (path.endsWith(QLatin1String(".rc")))
        QCOMPARE(text.count(QStringLiteral(TOVIX_PROJECT_VERSION)), 2);
}

void TestPackaging::validatorsAcceptInstalledFiles_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    const QString desktop = "share/applications/" + appId + ".desktop";
    const QString metainfo = "share/metainfo/" + appId + ".metainfo.xml";
    QTest::newRow("desktop-file-validate") << "desktop-file-validate" << QStringList() << desktop;
    QTest::newRow("appstreamcli") << "appstreamcli"
                                  << QStringList{"validate", "--no-net", "--pedantic"} << metainfo;
    QTest::newRow("appstream-util")
        << "appstream-util" << QStringList{"validate-relax"} << metainfo;
}

void TestPackaging::validatorsAcceptInstalledFiles()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    // A missing tool skips its row instead of failing it, so the rest can run on a machine without
    // the validators.
    if (QStandardPaths::findExecutable(tool).isEmpty())
        QSKIP(qPrintable(tool + QStringLiteral(" is not installed (scripts/setup.sh adds it)")));
    // The plus signs bind first, so the full path is appended as one last argument after the
    // options.
    const Run check = run(tool, arguments << prefix_ + QLatin1Char('/') + file);
    QVERIFY2(check.exitCode == 0, qPrintable(check.output));
    // appstreamcli passes with remarks; a warning or an error is a failure.
    QVERIFY2(!check.output.contains(QRegularExpression(QStringLiteral("^[WE]: "),
                                                       QRegularExpression::MultilineOption)),
             qPrintable(check.output));
}

// Pairs each action of the desktop entry with a launcher button. The address is not repeated here
// but taken from LinkTable under the button's name, so entry and program cannot drift apart
// unnoticed.
void TestPackaging::quickActionsOpenCatalogueAddresses_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("control");
    QTest::newRow("home") << "home"
                          << "sBitBtn11";
    QTest::newRow("forum") << "forum"
                           << "sBitBtn1";
    QTest::newRow("latest posts") << "latest-posts"
                                  << "sBitBtn42";
    QTest::newRow("news") << "news"
                          << "sBitBtn4";
    QTest::newRow("download") << "download"
                              << "sBitBtn30";
}

void TestPackaging::quickActionsOpenCatalogueAddresses()
{
    QFETCH(QString, action);
    QFETCH(QString, control);
    QFile entry(prefix_ + "/share/applications/" + appId + ".desktop");
    QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'));
    const QString group = QStringLiteral("[Desktop Action %1]").arg(action);
    const qsizetype start = lines.indexOf(group);
    QVERIFY2(start >= 0, qPrintable(group));
    QString exec;
    // The search ends at the next group heading, so the Exec line of another action is never
    // taken. If the group has none, exec stays empty and the comparison below fails.
    for (qsizetype i = start + 1; i < lines.size() && !lines[i].startsWith(QLatin1Char('[')); ++i) {
        if (lines[i].startsWith(QLatin1String("Exec=")))
            exec = lines[i].mid(5);
    }
    QCOMPARE(exec, QStringLiteral("xdg-open ") +
                       QString::fromStdString(LinkTable::addressOf(control.toStdString())));
    // Desktops offer only the actions listed under the Actions key, so a group without its name
    // there would never appear. Exactly one such line must exist.
    QVERIFY(
        lines.filter(QRegularExpression(QStringLiteral("^Actions=.*\\b%1;").arg(action))).size() ==
        1);
}

void TestPackaging::windowsIconHoldsEverySize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("bitCount");
    // Eight sizes at 32 bits and the 256-colour image below make nine, the count the test expects
    // in the file header.
    for (const int size : {16, 20, 24, 32, 40, 48, 64, 256})
        QTest::addRow("%dpx", size) << size << 32;
    QTest::newRow("32px, 256 colours") << 32 << 8;
}

// The icon of the Windows program: every size the shell asks for, each an
// orange disc on a transparent corner, 256 px as PNG.
void TestPackaging::windowsIconHoldsEverySize()
{
    QFETCH(int, size);
    QFETCH(int, bitCount);
    QFile file(QStringLiteral(TOVIX_ICO));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    // The icon file starts with six bytes: a reserved word, the type, where 1 means icon, and the
    // number of images.
    QCOMPARE(le16(ico, 2), quint16(1));
    QCOMPARE(le16(ico, 4), quint16(9));
    int entry = -1;
    for (int i = 0; i < 9; ++i) {
        // Directory entries of 16 bytes follow the header, so the second one begins at 22.
        const int at = 6 + 16 * i;
        // One byte cannot hold 256, so that size is stored as 0, which is what the & 0xff gives.
        // The depth must match as well, since 32 pixels occurs twice, at 32 and at 8 bits.
        if (int(quint8(ico[at])) == (size & 0xff) && int(le16(ico, at + 6)) == bitCount)
            entry = at;
    }
    QVERIFY2(entry >= 0, "no image of this size and depth");
    QCOMPARE(int(quint8(ico[entry + 1])), size & 0xff);
    // Offset 12 of the entry gives the place of the image in the file, and offset 8 its length in
    // bytes.
    const int at = int(le32(ico, entry + 12));
    const QByteArray data = ico.mid(at, int(le32(ico, entry + 8)));

    // The two functions hide how an image is stored, so the samples at the end are the same for
    // PNG and bitmap data.
    std::function<QRgb(int, int)> pixel;
    std::function<bool(int, int)> transparent;
    // Declared outside the branch because the PNG functions hold it by reference and are called
    // after the branch has ended.
    QImage png;
    if (size == 256) {
        QVERIFY(data.startsWith("\x89PNG"));
        png = QImage::fromData(data, "PNG").convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(png.size(), QSize(size, size));
        pixel = [&](int x, int y) { return png.pixel(x, y); };
        transparent = [&](int x, int y) { return qAlpha(png.pixel(x, y)) == 0; };
    } else {
        // A bitmap in an icon has no file header and starts with its 40-byte info header: width at
        // 4, height at 8, depth at 14.
        QCOMPARE(int(le32(data, 4)), size);
        QCOMPARE(int(le32(data, 8)), 2 * size); // colour rows and mask rows
        QCOMPARE(int(le16(data, 14)), bitCount);
        // Rows are stored bottom-up, padded to 32 bits; the AND mask follows
        // the colour rows.
        const int colours = bitCount == 8 ? 256 : 0;
        // The palette takes four bytes a colour, so pixels start at 40 + 1024 = 1064 with 256
        // colours and at 40 without a palette.
        const int pixels = 40 + 4 * colours;
        const int rowBytes = (size * bitCount / 8 + 3) / 4 * 4;
        const int mask = pixels + size * rowBytes;
        // The mask has one bit a pixel and rows padded to four bytes: 32 pixels need 4 bytes, 48
        // need 8.
        const int maskRow = (size + 31) / 32 * 4;
        // The parts must fill the data exactly. The 256-colour image takes 1064 + 32 * 32 + 32 * 4
        // = 2216 bytes.
        QCOMPARE(data.size(), mask + size * maskRow);
        pixel = [=](int x, int y) -> QRgb {
            // Turns the row round: y 0, the top, is the last row stored.
            const int row = pixels + (size - 1 - y) * rowBytes;
            if (bitCount == 32)
                return qRgba(quint8(data[row + 4 * x + 2]), quint8(data[row + 4 * x + 1]),
                             quint8(data[row + 4 * x]), quint8(data[row + 4 * x + 3]));
            // The pixel byte is an index into the palette, which starts right after the header and
            // also stores blue first.
            const int colour = 40 + 4 * quint8(data[row + x]);
            return qRgb(quint8(data[colour + 2]), quint8(data[colour + 1]), quint8(data[colour]));
        };
        // The leftmost pixel is the highest bit of its byte: x 10 is tested with 0x20 in the
        // second byte. At 32 bits the alpha must be zero too, so that mask and alpha agree. The
        // function copies pixel, which therefore has to be set before it.
        transparent = [=](int x, int y) {
            const bool masked =
                quint8(data[mask + (size - 1 - y) * maskRow + x / 8]) & (0x80 >> (x % 8));
            return masked && (bitCount == 8 || qAlpha(pixel(x, y)) == 0);
        };
    }
    const int last = size - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
        QVERIFY(transparent(corner.x(), corner.y()));
    // Three points on the disc, given on a grid of 32 and scaled with integer division: 9, 19
    // becomes 5, 11 at 20 pixels. A new point must lie on the disc at the smallest size as well.
    for (const QPoint disc : {QPoint(9, 19), QPoint(22, 20), QPoint(12, 25)}) {
        const int x = disc.x() * size / 32, y = disc.y() * size / 32;
        QVERIFY(!transparent(x, y));
        // Prints the colour in hexadecimal when it is out of range, as alpha, red, green and blue.
        QVERIFY2(isOrange(pixel(x, y)), qPrintable(QString::number(pixel(x, y), 16)));
    }
}

QTEST_GUILESS_MAIN(TestPackaging)
#include "tst_packaging.moc"

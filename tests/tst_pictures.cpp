#include "ImageDifference.h"
#include "LauncherTestCase.h"

#include "launcher/Unit1.h"
#include "skin/SvgPixmapCache.h"

#include <QtTest>

#include <QDirIterator>
#include <QImageReader>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>

namespace {

// Every vector picture compiled into the program.
QStringList allPictures()
{
    QStringList pictures;
    QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.svg")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.startsWith(QLatin1String(":/prerendered/")) &&
            !path.startsWith(QLatin1String(":/qt-project.org/")))
            pictures << path;
    }
    return pictures;
}

// The picture as the vector image plugin reads it at that size and density.
QImage renderedFromVectors(const QString &path, const QSize &size, qreal density)
{
    QImageReader reader(path, QByteArrayLiteral("svg"));
    reader.setScaledSize(size * density);
    QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(density);
    return image;
}

// The picture drawn by Qt SVG's renderer itself, which loads no plugin.
QImage drawnByTheRenderer(const QString &path, const QSize &deviceSize)
{
    QImage image(deviceSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QSvgRenderer(path).render(&painter, QRectF(QPointF(0, 0), deviceSize));
    return image;
}

// Whether the process has mapped the vector image plugin.
bool vectorPluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("imageformats/libqsvg");
}

// The share of pixels in which some channel differs by more than a little:
// renderings that place the same picture a fraction of a pixel apart differ
// only along its edges.
double shareDiffering(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 1.0;
    qsizetype differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int largest = qMax(qMax(qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q))),
                                     qMax(qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q))));
            differing += largest > 16;
        }
    }
    return double(differing) / (qsizetype(a.width()) * a.height());
}

} // namespace

// Pictures shown from what the build rendered, scaled down from it between
// rendered densities, and from the vectors where it rendered nothing.
class TestPictures : public LauncherTestCase
{
    Q_OBJECT

private slots:
    // First: it tells whether anything so far has loaded the vector plugin.
    void densitiesBetweenRenderingsNeedNoVectors_data();
    void densitiesBetweenRenderingsNeedNoVectors();
    void windowIconIsSharpAtTheCaptionSize();
    void everyPictureIsPrerendered();
    void prerenderedLooksLikeTheVectors_data();
    void prerenderedLooksLikeTheVectors();
    void otherSizesAndDensitiesComeFromTheVectors_data();
    void otherSizesAndDensitiesComeFromTheVectors();
    void rendererMatchesTheVectorsAtWindowsScales_data();
    void rendererMatchesTheVectorsAtWindowsScales();
};

void TestPictures::densitiesBetweenRenderingsNeedNoVectors_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("density");
    // Between the steps the build rendered at, the next denser rendering is
    // scaled down; at a step, the rendering is shown as it is.
    const QString banner = QStringLiteral(":/banner.svg");
    for (const qreal density : {1.1, 1.5, 1.6, 1.9})
        QTest::newRow(qPrintable(QStringLiteral("banner@%1").arg(density)))
            << banner << QSvgRenderer(banner).defaultSize() << density;
    const QString module = QStringLiteral(":/modules/forum.svg");
    QTest::newRow("module@1.5") << module << QSvgRenderer(module).defaultSize() << 1.5;
    QTest::newRow("module@1.6") << module << QSvgRenderer(module).defaultSize() << 1.6;
    const QString symbol = QStringLiteral(":/skins/beijing-ext/close.svg");
    QTest::newRow("caption symbol@1.5") << symbol << QSvgRenderer(symbol).defaultSize() << 1.5;
    QTest::newRow("caption icon@1.75") << QStringLiteral(":/app-icon.svg") << QSize(16, 16) << 1.75;
    QTest::newRow("icon@1.25") << QStringLiteral(":/icons/chevron.svg") << QSize(16, 16) << 1.25;
}

void TestPictures::densitiesBetweenRenderingsNeedNoVectors()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(qreal, density);
    QVERIFY2(!vectorPluginLoaded(), "the vector image plugin was loaded before");
    const QPixmap shown = SvgPixmapCache::pixmap(path, size, density);
    QVERIFY2(!vectorPluginLoaded(), "the picture was drawn from the vectors");
    QCOMPARE(shown.devicePixelRatio(), density);
    QCOMPARE(shown.size(), size * density);
    // The denser rendering scaled down looks like the vectors drawn at that
    // density, within two steps per channel on average (thin strokes fall a
    // fraction of a pixel apart), and is the picture, not an empty image.
    const QImage expected = drawnByTheRenderer(path, size * density);
    const double difference = meanDifference(shown.toImage(), expected);
    QVERIFY2(difference <= 2.0, qPrintable(QString::number(difference)));
    QImage empty(expected.size(), expected.format());
    empty.fill(Qt::transparent);
    QVERIFY(meanDifference(shown.toImage(), empty) > 4 * 2.0);
}

void TestPictures::everyPictureIsPrerendered()
{
    // Every step a desktop scales by, so that no common screen has a picture
    // scaled or parsed, at start or when a window first shows it.
    const QList<qreal> steps = {1.0, 1.25, 1.5, 1.75, 2.0};
    QCOMPARE(SvgPixmapCache::renderedDensities(), steps);
    const QStringList pictures = allPictures();
    QVERIFY(pictures.size() > 20);
    for (const QString &path : pictures) {
        for (const qreal density : steps) {
            const QString file = QStringLiteral(":/prerendered") + path.mid(1) +
                                 QStringLiteral("@%1x.pixels").arg(density);
            QVERIFY2(QFile::exists(file), qPrintable(file));
        }
    }
}

void TestPictures::prerenderedLooksLikeTheVectors_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<qreal>("density");
    for (const QString &path : allPictures()) {
        for (const qreal density : {1.0, 1.25, 1.5, 1.75, 2.0}) {
            if (QFile::exists(QStringLiteral(":/prerendered") + path.mid(1) +
                              QStringLiteral("@%1x.pixels").arg(density)))
                QTest::newRow(qPrintable(path + QLatin1Char('@') + QString::number(density)))
                    << path << density;
        }
    }
}

void TestPictures::prerenderedLooksLikeTheVectors()
{
    QFETCH(QString, path);
    QFETCH(qreal, density);
    const QSize size = SvgPixmapCache::defaultSize(path);
    QCOMPARE(size, QSvgRenderer(path).defaultSize());
    const QPixmap shown = SvgPixmapCache::pixmap(path, size, density);
    QCOMPARE(shown.devicePixelRatio(), density);
    QCOMPARE(shown.size(), size * density);
    const QImage expected = renderedFromVectors(path, size, density);
    QCOMPARE(shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
}

void TestPictures::otherSizesAndDensitiesComeFromTheVectors_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("density");
    QTest::newRow("triple density") << QSize(250, 129) << 3.0;
    QTest::newRow("other size") << QSize(100, 52) << 1.0;
    QTest::newRow("other size, dense") << QSize(100, 52) << 2.0;
}

void TestPictures::otherSizesAndDensitiesComeFromTheVectors()
{
    QFETCH(QSize, size);
    QFETCH(qreal, density);
    const QString banner = QStringLiteral(":/banner.svg");
    const QPixmap shown = SvgPixmapCache::pixmap(banner, size, density);
    QCOMPARE(shown.devicePixelRatio(), density);
    QCOMPARE(shown.size(), size * density);
    const QImage expected = renderedFromVectors(banner, size, density);
    const double differing = shareDiffering(shown.toImage(), expected);
    QVERIFY2(differing < 0.03, qPrintable(QString::number(differing)));
    // And it is the picture, not an empty image of the right size.
    QImage empty(expected.size(), expected.format());
    empty.fill(Qt::transparent);
    QVERIFY(shareDiffering(shown.toImage(), empty) > 0.2);
}

void TestPictures::windowIconIsSharpAtTheCaptionSize()
{
    // The icon is made of images at both densities, and at the size of the
    // caption bars it is the picture rendered at that size, not scaled.
    const QIcon icon = QApplication::windowIcon();
    for (const QSize size : {QSize(16, 16), QSize(32, 32), QSize(64, 64)})
        QVERIFY(icon.availableSizes().contains(size));
    for (const qreal density : {1.0, 2.0}) {
        const QString path = QStringLiteral(":/app-icon.svg");
        QCOMPARE(icon.pixmap(QSize(16, 16), density)
                     .toImage()
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 renderedFromVectors(path, QSize(16, 16), density));
    }
    QCOMPARE(Form1->windowIcon().cacheKey(), icon.cacheKey());
}

// The Windows builds show their renderings at 125, 150 and 175 % without any
// vector renderer at run time, so those must be what the vectors give.
void TestPictures::rendererMatchesTheVectorsAtWindowsScales_data()
{
    QTest::addColumn<QString>("path");
    for (const char *path : {":/banner.svg", ":/skins/beijing-ext/close.svg", ":/icons/star.svg"})
        QTest::newRow(path) << QString::fromLatin1(path);
}

void TestPictures::rendererMatchesTheVectorsAtWindowsScales()
{
    QFETCH(QString, path);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString picture = dir.filePath(QStringLiteral("picture.svg"));
    QVERIFY(QFile::copy(path, picture));
    QProcess renderer;
    renderer.start(QStringLiteral(TOVIX_PRERENDER),
                   {picture, dir.filePath(QStringLiteral("out")), QStringLiteral("1.25,1.5,1.75")});
    QVERIFY(renderer.waitForFinished(30000));
    QCOMPARE(renderer.exitCode(), 0);
    const QSize size = QSvgRenderer(path).defaultSize();
    for (const qreal density : {1.25, 1.5, 1.75}) {
        QFile file(dir.filePath(QStringLiteral("out@%1x.pixels").arg(density)));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("TPIX") && bytes.size() >= 16);
        const auto *header = reinterpret_cast<const uchar *>(bytes.constData());
        const QSize stored(int(qFromLittleEndian<quint32>(header + 4)),
                           int(qFromLittleEndian<quint32>(header + 8)));
        QCOMPARE(stored, size * density);
        QCOMPARE(qFromLittleEndian<quint32>(header + 12), quint32(qRound(density * 100)));
        QCOMPARE(bytes.size(), 16 + stored.width() * stored.height() * 4);
        const QImage image(header + 16, stored.width(), stored.height(), stored.width() * 4,
                           QImage::Format_ARGB32_Premultiplied);
        QImage expected = renderedFromVectors(path, size, density);
        expected.setDevicePixelRatio(1);
        QCOMPARE(image, expected);
    }
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"

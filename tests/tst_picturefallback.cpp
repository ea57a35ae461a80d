#include "ImageDifference.h"
#include "LauncherTestCase.h"

#include "skin/SvgPixmapCache.h"

#include <QtTest>

#include <QImageReader>
#include <QSvgRenderer>

namespace {

// The picture drawn by Qt SVG's renderer itself, which needs no plugin.
QImage reference(const QString &path, const QSize &deviceSize)
{
    QImage image(deviceSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QSvgRenderer(path).render(&painter, QRectF(QPointF(0, 0), deviceSize));
    return image;
}

} // namespace

// Pictures where the vector image plugin is missing, as in the Windows
// builds, which ship no Qt SVG: every screen density still shows them.
class TestPictureFallback : public LauncherTestCase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyDensityShowsThePicture_data();
    void everyDensityShowsThePicture();
    void scalesDownFromTheNearestLargerRendering();
    void windowIconNeedsNoVectors();
};

void TestPictureFallback::initTestCase()
{
    // No plugin folder: the image plugins cannot be found, as on a system
    // without Qt SVG. The platform plugin is loaded already.
    QCoreApplication::setLibraryPaths({});
    QImageReader reader(QStringLiteral(":/banner.svg"), QByteArrayLiteral("svg"));
    QVERIFY2(reader.read().isNull(), "the vector image plugin is still found");
    startApplication();
}

void TestPictureFallback::everyDensityShowsThePicture_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("density");
    QTest::addColumn<double>("tolerance");
    const QString banner = QStringLiteral(":/banner.svg");
    const QSize bannerSize = SvgPixmapCache::defaultSize(banner);
    // Rendered by the build: the vector rendering itself; elsewhere the
    // nearest larger rendering, scaled.
    const QList<qreal> rendered = SvgPixmapCache::renderedDensities();
    for (const qreal density : {1.0, 1.25, 1.5, 1.75, 2.0})
        QTest::newRow(qPrintable(QStringLiteral("banner@%1").arg(density)))
            << banner << bannerSize << density << (rendered.contains(density) ? 0.0 : 1.5);
    // Between the Windows scale steps, above them, and at another size.
    QTest::newRow("banner@1.1") << banner << bannerSize << 1.1 << 1.5;
    QTest::newRow("banner@2.5") << banner << bannerSize << 2.5 << 1.5;
    QTest::newRow("banner, half size") << banner << bannerSize / 2 << 1.0 << 1.5;
    const QString symbol = QStringLiteral(":/skins/beijing-ext/close.svg");
    QTest::newRow("caption symbol@3")
        << symbol << SvgPixmapCache::defaultSize(symbol) << 3.0 << 8.0;
}

void TestPictureFallback::everyDensityShowsThePicture()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(qreal, density);
    QFETCH(double, tolerance);
    QVERIFY(!size.isEmpty());
    const QPixmap shown = SvgPixmapCache::pixmap(path, size, density);
    QCOMPARE(shown.devicePixelRatio(), density);
    QCOMPARE(shown.size(), size * density);
    const QImage expected = reference(path, size * density);
    const double difference = meanDifference(shown.toImage(), expected);
    QVERIFY2(difference <= tolerance, qPrintable(QString::number(difference)));
    // And the tolerance tells the picture from nothing at all.
    QImage blank(expected.size(), expected.format());
    blank.fill(Qt::transparent);
    QVERIFY(meanDifference(shown.toImage(), blank) > 2 * tolerance);
}

void TestPictureFallback::scalesDownFromTheNearestLargerRendering()
{
    // At 1.1 the 1.25 rendering is scaled down; scaling the 1x rendering up
    // instead loses detail the eye sees.
    const QString banner = QStringLiteral(":/banner.svg");
    const QSize size = SvgPixmapCache::defaultSize(banner);
    const QSize wanted = size * 1.1;
    const QImage expected = reference(banner, wanted);
    const QImage fromSmaller = SvgPixmapCache::pixmap(banner, size, 1.0)
                                   .toImage()
                                   .scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage shown = SvgPixmapCache::pixmap(banner, size, 1.1).toImage();
    QVERIFY(meanDifference(shown, expected) < meanDifference(fromSmaller, expected));
}

void TestPictureFallback::windowIconNeedsNoVectors()
{
    // At 1, 2 and the screen's density (1.5 in the scaled run): exact where
    // the build rendered that density.
    const QIcon icon = QApplication::windowIcon();
    const qreal screenDensity = QGuiApplication::primaryScreen()->devicePixelRatio();
    const QList<qreal> rendered = SvgPixmapCache::renderedDensities();
    for (const int side : {16, 32}) {
        for (const qreal density : {1.0, 2.0, screenDensity}) {
            const QPixmap pixmap = icon.pixmap(QSize(side, side), density);
            QCOMPARE(pixmap.size(), QSize(side, side) * density);
            const double difference =
                meanDifference(pixmap.toImage(), reference(QStringLiteral(":/app-icon.svg"),
                                                           QSize(side, side) * density));
            QVERIFY2(difference <= (rendered.contains(density) ? 0.0 : 3.0),
                     qPrintable(QString::number(difference)));
        }
    }
}

QTEST_MAIN(TestPictureFallback)
#include "tst_picturefallback.moc"

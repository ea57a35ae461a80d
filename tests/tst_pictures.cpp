#include "LauncherTestCase.h"

#include "launcher/Unit1.h"
#include "skin/SvgPixmapCache.h"

#include <QtTest>

#include <QDirIterator>
#include <QImageReader>
#include <QSvgRenderer>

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

// The densities the build renders at: the scale steps Windows offers.
const QList<qreal> renderedDensities = {1, 1.25, 1.5, 1.75, 2};

// The picture as the vector image plugin reads it at that size and density.
QImage renderedFromVectors(const QString &path, const QSize &size, qreal density)
{
    QImageReader reader(path, QByteArrayLiteral("svg"));
    reader.setScaledSize(size * density);
    QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(density);
    return image;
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

// Pictures shown from what the build rendered, and from the vectors where it
// rendered nothing.
class TestPictures : public LauncherTestCase
{
    Q_OBJECT

private slots:
    void windowIconIsSharpAtTheCaptionSize();
    void everyPictureIsPrerendered();
    void prerenderedLooksLikeTheVectors_data();
    void prerenderedLooksLikeTheVectors();
    void otherSizesAndDensitiesComeFromTheVectors_data();
    void otherSizesAndDensitiesComeFromTheVectors();
};

void TestPictures::everyPictureIsPrerendered()
{
    const QStringList pictures = allPictures();
    QVERIFY(pictures.size() > 20);
    for (const QString &path : pictures) {
        for (const qreal density : renderedDensities) {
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
        for (const qreal density : renderedDensities)
            QTest::newRow(qPrintable(path + QLatin1Char('@') + QString::number(density)))
                << path << density;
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
    QTest::newRow("fractional density") << QSize(250, 129) << 1.1;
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
    // The icon is made of images at every rendered density, and at the size
    // of the caption bars it is the picture rendered at that size, not scaled.
    const QIcon icon = QApplication::windowIcon();
    for (const QSize size : {QSize(16, 16), QSize(20, 20), QSize(32, 32), QSize(64, 64)})
        QVERIFY(icon.availableSizes().contains(size));
    for (const qreal density : renderedDensities) {
        const QString path = QStringLiteral(":/app-icon.svg");
        QCOMPARE(icon.pixmap(QSize(16, 16), density)
                     .toImage()
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 renderedFromVectors(path, QSize(16, 16), density));
    }
    QCOMPARE(Form1->windowIcon().cacheKey(), icon.cacheKey());
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"

// Asks Qt's Windows font database, under Wine, which face the windows' design
// font resolves to on this screen, and whether it draws the windows' texts.
//   fontprobe <texts.tsv> <report.txt>
// texts.tsv: one line per label, "<name>\t<font height>\t<left>\t<room>\t<text>"
// with the text's line breaks written as \n; room is the client area's width.
// The report holds, one per line:
//   dpi <screen pixels per inch>
//   face <family> smooth=<0|1> bitmap=<0|1>   for each font height used
//   missing <label> <characters>              characters the face lacks
//   broken <label> <character>                a letter drawn without a stroke
//   overflow <label> <right edge> <room>      a line wider than the window
#include "forms/DesignFont.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QTextStream>

namespace {

// "И" and its kin have two full-height stems; Wine's rendering of a bitmap
// face at some sizes loses the right one. A letter is whole when at least
// two separate columns are dark over most of its height.
int fullHeightStems(const QFont &font, QChar letter, qreal ratio)
{
    const QFontMetricsF metrics(font);
    const QSize size(qCeil(metrics.horizontalAdvance(letter) * ratio) + 4,
                     qCeil(metrics.height() * ratio) + 4);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDevicePixelRatio(ratio);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(1, 1 + metrics.ascent()), QString(letter));
    }
    const int capTop = qFloor((1 + metrics.ascent() - metrics.capHeight()) * ratio);
    const int baseline = qFloor((1 + metrics.ascent()) * ratio);
    const int need = qMax(1, (baseline - capTop) * 7 / 10);
    int stems = 0;
    bool inStem = false;
    for (int x = 0; x < image.width(); ++x) {
        int dark = 0;
        for (int y = qMax(0, capTop - 1); y <= qMin(image.height() - 1, baseline); ++y)
            dark += qGray(image.pixel(x, y)) < 128;
        const bool stem = dark >= need;
        if (stem && !inStem)
            ++stems;
        inStem = stem;
    }
    return stems;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 3)
        return 2;
    DesignFont::installSubstitutes();
    QFile input(QString::fromLocal8Bit(argv[1]));
    QFile output(QString::fromLocal8Bit(argv[2]));
    if (!input.open(QIODevice::ReadOnly | QIODevice::Text) || !output.open(QIODevice::WriteOnly))
        return 1;
    QTextStream report(&output);
    report.setEncoding(QStringConverter::Utf8);
    const qreal ratio = application.primaryScreen()->devicePixelRatio();
    report << "dpi " << qRound(application.primaryScreen()->logicalDotsPerInch() * ratio) << '\n';

    const QFontDatabase::WritingSystem cyrillic = QFontDatabase::Cyrillic;
    QSet<int> heights;
    const QString stemmed = QStringLiteral("ИНПЦШЩ");
    QTextStream texts(&input);
    texts.setEncoding(QStringConverter::Utf8);
    while (!texts.atEnd()) {
        const QStringList fields = texts.readLine().split(QLatin1Char('\t'));
        if (fields.size() != 5)
            continue;
        const QString &label = fields[0];
        const QFont font = DesignFont::font(qAbs(fields[1].toInt()));
        const QString text = QString(fields[4]).replace(QLatin1String("\\n"), QStringLiteral("\n"));
        if (!heights.contains(font.pixelSize())) {
            heights.insert(font.pixelSize());
            const QFontInfo info(font);
            report << "face " << info.family() << " px=" << font.pixelSize()
                   << " smooth=" << int(QFontDatabase::isSmoothlyScalable(info.family()))
                   << " bitmap=" << int(QFontDatabase::isBitmapScalable(info.family()))
                   << " cyrillic="
                   << int(QFontDatabase::writingSystems(info.family()).contains(cyrillic)) << '\n';
        }
        const QFontMetricsF metrics(font);
        QString missing;
        for (const QChar character : text)
            if (character != QLatin1Char('\n') && !metrics.inFont(character) &&
                !missing.contains(character))
                missing += character;
        if (!missing.isEmpty())
            report << "missing " << label << ' ' << missing << '\n';
        for (const QChar letter : stemmed)
            if (text.contains(letter) && fullHeightStems(font, letter, ratio) < 2)
                report << "broken " << label << ' ' << letter << '\n';
        const qreal left = fields[2].toDouble();
        const qreal room = fields[3].toDouble();
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            const qreal right = left + metrics.horizontalAdvance(line);
            if (right > room)
                report << "overflow " << label << ' ' << qCeil(right) << ' ' << room << '\n';
        }
    }
    return 0;
}

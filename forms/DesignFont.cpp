#include "forms/DesignFont.h"

#include <QStringList>

namespace {

constexpr char designFamily[] = "MS Sans Serif";

// Families whose metrics are close enough to the design family that every
// caption still fits its control.
const QStringList &designFamilySubstitutes()
{
    static const QStringList substitutes{QStringLiteral("Microsoft Sans Serif"),
                                         QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                         QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")};
    return substitutes;
}

#ifdef Q_OS_WIN
// On Windows the design family is a bitmap face of a few fixed sizes, which
// Qt may pick and scale coarsely on screens above 100 %. Its TrueType
// counterpart with the same metrics is "Microsoft Sans Serif"; Tahoma, of
// the same design, is on every Windows.
const QStringList &windowsFamilies()
{
    static const QStringList families = [] {
        QStringList list{QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma")};
        for (const QString &family : designFamilySubstitutes())
            if (!list.contains(family))
                list << family;
        return list;
    }();
    return families;
}
#endif

} // namespace

void DesignFont::installSubstitutes()
{
    // Substitutes are only consulted where the family itself is missing, so
    // there is no need to ask the font database first (which costs a full
    // font-configuration look-up at start).
    QFont::insertSubstitutions(QString::fromLatin1(designFamily), designFamilySubstitutes());
}

QFont DesignFont::font(int pixelHeight)
{
#ifdef Q_OS_WIN
    QFont font;
    font.setFamilies(windowsFamilies());
#else
    QFont font(QString::fromLatin1(designFamily));
#endif
    font.setPixelSize(pixelHeight);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    // Every text of the program is drawn in the design family (or its
    // substitute) alone, which has all its characters: without merging, the
    // font is looked up once instead of once per script, and the system's
    // fallback families are never sorted for it.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

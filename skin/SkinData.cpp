/*
 * Loads a folder's skin.ini into sections and caption measures, then answers lookups by section or
 * picture name. The sections are read first, and after them the measures, which replace the
 * defaults. A file without settings ends the load early with only the folder set.
 */
#include "skin/SkinData.h"

#include "skin/SkinSettings.h"

SkinData SkinData::load(const QString &folder)
{
    SkinData skin;
    skin.folder = folder;

    const SkinSettings settings = SkinSettings::read(folder + QStringLiteral("/skin.ini"));
    if (settings.isEmpty())
        return skin;
    for (const QString &group : settings.groups()) {
        // Section names are upper case; "Skin" and "Caption" hold settings,
        // and "BUTTON.Hover" belongs to its section.
        if (group != group.toUpper() || group.contains(QLatin1Char('.')))
            continue;
        const SkinSection section = SkinSection::read(settings, group);
        // A section without settings is left out, so section() returns nullptr for it.
        if (!section.isEmpty())
            skin.sections.insert(group, section);
    }
    const QString caption = QStringLiteral("Caption");
    // Text that is no whole number, such as "abc" for IconSize, keeps the default of 16.
    const auto number = [&](const char *key, int fallback) {
        bool ok = false;
        const int n = settings.value(caption, QLatin1String(key)).toInt(&ok);
        return ok ? n : fallback;
    };
    skin.name = settings.value(QStringLiteral("Skin"), QStringLiteral("Name"));
    skin.captionIconSize = number("IconSize", skin.captionIconSize);
    skin.captionTextIndent = number("TextIndent", skin.captionTextIndent);
    skin.captionButtonWidth = number("ButtonWidth", skin.captionButtonWidth);
    skin.captionButtonHeight = number("ButtonHeight", skin.captionButtonHeight);
    skin.captionButtonSpacing = number("ButtonSpacing", skin.captionButtonSpacing);
    return skin;
}

// The pointer leads into the hash and must not be kept across a change to sections.
const SkinSection *SkinData::section(const QString &name) const
{
    const auto found = sections.constFind(name);
    return found == sections.constEnd() ? nullptr : &found.value();
}

QString SkinData::picturePath(const QString &name) const
{
    return folder + QLatin1Char('/') + name + QStringLiteral(".svg");
}

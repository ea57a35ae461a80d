#include "skin/SkinData.h"

#include <QFile>
#include <QSettings>

SkinData SkinData::load(const QString &folder)
{
    SkinData skin;
    skin.folder = folder;

    const QString path = folder + QStringLiteral("/skin.ini");
    if (!QFile::exists(path))
        return skin;
    const QSettings settings(path, QSettings::IniFormat);
    for (const QString &group : settings.childGroups()) {
        // Section names are upper case; "Skin" and "Caption" hold settings,
        // and "BUTTON.Hover" belongs to its section.
        if (group != group.toUpper() || group.contains(QLatin1Char('.')))
            continue;
        const SkinSection section = SkinSection::read(settings, group);
        if (!section.isEmpty())
            skin.sections.insert(group, section);
    }
    const auto colour = [&settings](const char *key, const char *fallback) {
        return QColor(settings.value(QLatin1String(key), QLatin1String(fallback)).toString());
    };
    const auto number = [&settings](const char *key, int fallback) {
        return settings.value(QLatin1String(key), fallback).toInt();
    };
    skin.name = settings.value(QStringLiteral("Skin/Name")).toString();
    skin.activeCaptionText = colour("Caption/ActiveText", "#ffffff");
    skin.inactiveCaptionText = colour("Caption/InactiveText", "#404040");
    skin.captionIconSize = number("Caption/IconSize", skin.captionIconSize);
    skin.captionTextIndent = number("Caption/TextIndent", skin.captionTextIndent);
    skin.captionButtonWidth = number("Caption/ButtonWidth", skin.captionButtonWidth);
    skin.captionButtonHeight = number("Caption/ButtonHeight", skin.captionButtonHeight);
    skin.captionButtonSpacing = number("Caption/ButtonSpacing", skin.captionButtonSpacing);
    return skin;
}

const SkinSection *SkinData::section(const QString &name) const
{
    const auto found = sections.constFind(name);
    return found == sections.constEnd() ? nullptr : &found.value();
}

QString SkinData::picturePath(const QString &name) const
{
    return folder + QLatin1Char('/') + name + QStringLiteral(".svg");
}

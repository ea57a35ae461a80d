#include "skin/SkinData.h"

#include <QFile>
#include <QSettings>

SkinData SkinData::load(const QString &folder)
{
    SkinData skin;
    skin.folder = folder;

    QFile sheet(folder + QStringLiteral("/skin.qss"));
    if (!sheet.open(QIODevice::ReadOnly | QIODevice::Text))
        return skin;
    skin.styleSheet = QString::fromUtf8(sheet.readAll());

    const QSettings settings(folder + QStringLiteral("/skin.ini"), QSettings::IniFormat);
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

QString SkinData::picturePath(const QString &name) const
{
    return folder + QLatin1Char('/') + name + QStringLiteral(".svg");
}

#pragma once

#include "skin/SkinSection.h"

#include <QColor>
#include <QHash>
#include <QString>

// One skin as it is stored in the program's resources: a folder with the
// settings that give each skin section its faces, the caption bar's
// measures, and the vector pictures of the caption symbols.
class SkinData
{
public:
    // Reads the skin kept in the resource folder `folder` (":/skins/…").
    // The result is not valid when the folder holds no skin.
    static SkinData load(const QString &folder);

    bool isValid() const { return !sections.isEmpty(); }

    // The section called `name`, or nullptr when the skin has none.
    const SkinSection *section(const QString &name) const;

    // The resource path of the picture `name` ("close", "minimize", …).
    QString picturePath(const QString &name) const;

    QString folder;
    QString name;
    QHash<QString, SkinSection> sections;

    int captionIconSize = 16;
    int captionTextIndent = 5;
    int captionButtonWidth = 20;
    int captionButtonHeight = 16;
    int captionButtonSpacing = 2;

    // The shadow the skin sets light caption text off with: its colour
    // (none when invalid), its offset in logical pixels, 0 for a ring round
    // each letter, and how transparent it is, in percent.
    QColor shadowColor;
    int shadowOffset = 0;
    int shadowTransparency = 0;
};

#pragma once

#include <QColor>
#include <QString>

// One skin as it is stored in the program's resources: a folder with the
// style sheet that paints the controls by skin section, the frame's measures
// and caption colours, and the vector pictures of the caption symbols.
class SkinData
{
public:
    // Reads the skin kept in the resource folder `folder` (":/skins/…").
    // The result is not valid when the folder holds no skin.
    static SkinData load(const QString &folder);

    bool isValid() const { return !styleSheet.isEmpty(); }

    // The resource path of the picture `name` ("close", "minimize", …).
    QString picturePath(const QString &name) const;

    QString folder;
    QString name;
    QString styleSheet;

    QColor activeCaptionText;
    QColor inactiveCaptionText;
    int captionIconSize = 16;
    int captionTextIndent = 5;
    int captionButtonWidth = 20;
    int captionButtonHeight = 16;
    int captionButtonSpacing = 2;
};

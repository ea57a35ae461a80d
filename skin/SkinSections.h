/*
 * Holds each section name once, for widgets to use as their default section. SkinSettings compares
 * group names case-sensitively, so a constant has to match the skin's group letter for letter.
 * Being inline, each is one object shared by all the sources that include it.
 */
#pragma once

#include <QString>

// The names of the skin sections the program's controls are drawn with.
namespace SkinSections {

inline const QString form = QStringLiteral("FORM");
inline const QString caption = QStringLiteral("CAPTION");
inline const QString captionButton = QStringLiteral("CAPTIONBUTTON");
inline const QString captionClose = QStringLiteral("CAPTIONCLOSE");
inline const QString button = QStringLiteral("BUTTON");
inline const QString edit = QStringLiteral("EDIT");
inline const QString toolTip = QStringLiteral("TOOLTIP");
inline const QString menu = QStringLiteral("MENU");
inline const QString menuItem = QStringLiteral("MENUITEM");
inline const QString scrollBar = QStringLiteral("SCROLLBAR");
inline const QString scrollGroove = QStringLiteral("SCROLLGROOVE");
inline const QString scrollHandle = QStringLiteral("SCROLLHANDLE");

} // namespace SkinSections

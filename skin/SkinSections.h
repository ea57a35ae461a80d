#pragma once

#include <QStringList>

// The sections of a skin the program's controls are drawn with: the one list
// of their names, which a skin's settings are checked against.
namespace SkinSections {

inline constexpr char form[] = "FORM";
inline constexpr char caption[] = "CAPTION";
inline constexpr char captionButton[] = "CAPTIONBUTTON";
inline constexpr char captionClose[] = "CAPTIONCLOSE";
inline constexpr char button[] = "BUTTON";
inline constexpr char edit[] = "EDIT";
inline constexpr char toolTip[] = "TOOLTIP";
inline constexpr char menu[] = "MENU";
inline constexpr char menuItem[] = "MENUITEM";
inline constexpr char scrollBar[] = "SCROLLBAR";
inline constexpr char scrollGroove[] = "SCROLLGROOVE";
inline constexpr char scrollHandle[] = "SCROLLHANDLE";

// Every name above.
QStringList all();

} // namespace SkinSections

#pragma once

#include <QFont>

// The font every window is designed in: "MS Sans Serif", substituted by a
// family with close metrics where it is not installed, and on Windows by its
// scalable counterpart.
class DesignFont
{
public:
    // Registers the substitutes once, before any window is built.
    static void installSubstitutes();

    // The design family at a character height of `pixelHeight` pixels.
    static QFont font(int pixelHeight = 11);
};

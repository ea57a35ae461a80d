#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Qt's widgets are not drawn whole at a scale below 1: most of a window
// stays unpainted. Before the application is made, every scale factor below
// 1 that the environment asks for (QT_SCALE_FACTOR, and each screen's in
// QT_SCREEN_SCALE_FACTORS) is raised to 1, the nearest scale that is drawn
// whole, and one line on stderr says so.
class ScaleFloor
{
public:
    ScaleFloor() = delete;

    // Call before the QApplication is made.
    static void apply();

    // `factors` (one factor, or a list of `factor` or `screen=factor`
    // separated by ";") with each factor below 1 made 1; what is not a
    // positive number is left for Qt to refuse.
    static QByteArray raised(QByteArrayView factors);
};

/*
 * Raises low scale factors before Qt reads them, then constructs the application under a display
 * guard.
 */
#include "app/DisplayGuard.h"
#include "app/Program.h"
#include "app/ScaleFloor.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    ScaleFloor::apply();
    DisplayGuard displayGuard;
    QApplication application(argc, argv);
    displayGuard.release();
    return Program::run();
}

// The launcher's own start-up, the very code main() runs, with the first
// frame timed.
#include "FirstFrame.h"
#include "app/DisplayGuard.h"
#include "app/Program.h"
#include "app/ScaleFloor.h"
#include "forms/TForm.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    ScaleFloor::apply();
    DisplayGuard displayGuard;
    QApplication application(argc, argv);
    displayGuard.release();
    return Program::run([](TForm *mainWindow) { reportFirstFrame(mainWindow); });
}

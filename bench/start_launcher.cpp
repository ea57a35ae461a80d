// The launcher's own start-up, the very code main() runs, with the first
// frame timed.
#include "FirstFrame.h"
#include "app/Program.h"
#include "forms/TForm.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    return Program::run([](TForm *mainWindow) { reportFirstFrame(mainWindow); });
}

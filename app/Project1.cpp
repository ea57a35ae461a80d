#include "app/DisplayGuard.h"
#include "app/Program.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    DisplayGuard displayGuard;
    QApplication application(argc, argv);
    displayGuard.release();
    return Program::run();
}

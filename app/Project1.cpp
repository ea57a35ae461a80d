#include "app/WindowSet.h"
#include "forms/TApplication.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    TApplication::Initialize();
    WindowSet::Create();
    const int exitCode = TApplication::Run();
    WindowSet::Destroy();
    return exitCode;
}

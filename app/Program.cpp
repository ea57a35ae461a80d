#include "app/Program.h"

#include "app/DisplayGuard.h"
#include "app/ScaleFloor.h"
#include "app/SingleInstance.h"
#include "app/WindowSet.h"
#include "forms/LaunchToken.h"
#include "forms/TApplication.h"
#include "launcher/Unit1.h"

#include <QApplication>

int Program::run(int &argc, char **argv,
                 const std::function<void(TForm *mainWindow)> &beforeEventLoop)
{
    // A second start for this user and display brings the first to the
    // front, before it builds anything it would not use: no window system
    // connection, no fonts. Claimed before any window exists, so that of two
    // starts at one instant exactly one goes on; later starts are answered
    // from the event loop, when the windows exist.
    SingleInstance instance;
    const SingleInstance::Role role = instance.claim();
    if (role == SingleInstance::Role::HandedOver)
        return 0;

    ScaleFloor::apply();
    DisplayGuard displayGuard;
    QApplication application(argc, argv);
    displayGuard.release();
    TApplication::Initialize();
    if (role == SingleInstance::Role::First)
        instance.listen([](const LaunchToken &token) {
            if (Form1)
                Form1->Show(token);
        });

    WindowSet::create();
    if (beforeEventLoop)
        beforeEventLoop(Form1);
    const int exitCode = TApplication::Run();
    WindowSet::destroy();
    return exitCode;
}

#include "app/Program.h"

#include "app/SingleInstance.h"
#include "app/WindowSet.h"
#include "forms/TApplication.h"
#include "launcher/Unit1.h"

int Program::run(const std::function<void(TForm *mainWindow)> &beforeEventLoop)
{
    TApplication::Initialize();

    // A second start in the same session brings the first to the front.
    SingleInstance instance(SingleInstance::keyForThisSession());
    if (instance.handOverToRunning())
        return 0;

    WindowSet::Create();
    instance.listen();
    QObject::connect(&instance, &SingleInstance::startedAgain, [] {
        if (Form1)
            Form1->Show();
    });
    if (beforeEventLoop)
        beforeEventLoop(Form1);
    const int exitCode = TApplication::Run();
    WindowSet::Destroy();
    return exitCode;
}

#include "app/Program.h"

#ifdef TOVIX_SINGLE_INSTANCE
#include "app/SingleInstance.h"
#endif
#include "app/WindowSet.h"
#include "forms/TApplication.h"
#include "launcher/Unit1.h"

int Program::run(const std::function<void(TForm *mainWindow)> &beforeEventLoop)
{
    TApplication::Initialize();

#ifdef TOVIX_SINGLE_INSTANCE
    // A second start in the same session brings the first to the front.
    SingleInstance instance(SingleInstance::keyForThisSession());
    if (instance.handOverToRunning())
        return 0;
#endif

    WindowSet::Create();
#ifdef TOVIX_SINGLE_INSTANCE
    instance.listen();
    QObject::connect(&instance, &SingleInstance::startedAgain, [] {
        if (Form1)
            Form1->Show();
    });
#endif
    if (beforeEventLoop)
        beforeEventLoop(Form1);
    const int exitCode = TApplication::Run();
    WindowSet::Destroy();
    return exitCode;
}

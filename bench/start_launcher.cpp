// The launcher's own start-up, as main() runs it, with the first frame timed.
#include "FirstFrame.h"
#include "app/SingleInstance.h"
#include "app/WindowSet.h"
#include "forms/TApplication.h"
#include "launcher/Unit1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    TApplication::Initialize();
    SingleInstance instance(SingleInstance::keyForThisSession());
    if (instance.handOverToRunning())
        return 0;
    WindowSet::Create();
    instance.listen();
    reportFirstFrame(Form1);
    const int exitCode = TApplication::Run();
    WindowSet::Destroy();
    return exitCode;
}

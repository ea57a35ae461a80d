#include "app/Program.h"

#include <QtGlobal>

#ifdef TOVIX_SINGLE_INSTANCE
#ifdef Q_OS_WIN
#include "app/WindowsSingleInstance.h"
#else
#include "app/SingleInstance.h"
#endif
#endif
#include "app/WindowSet.h"
#include "forms/LaunchToken.h"
#include "forms/TApplication.h"
#include "launcher/Unit1.h"

#include <QApplication>
#include <QTimer>

#if defined(TOVIX_SINGLE_INSTANCE) && defined(Q_OS_WIN)
namespace {

void showMainWindow()
{
    if (Form1)
        Form1->Show();
}

} // namespace
#endif

int Program::run(const std::function<void(TForm *mainWindow)> &beforeEventLoop)
{
    TApplication::Initialize();

    // A second start for this user and display brings the first to the
    // front. Claimed before any window exists, so that of two starts at one
    // instant exactly one goes on; later starts are answered from the event
    // loop, when the windows exist.
#if defined(TOVIX_SINGLE_INSTANCE) && defined(Q_OS_WIN)
    WindowsSingleInstance instance(L"ru.tovix_cms.Launcher");
    if (instance.claim() == WindowsSingleInstance::Role::HandedOver)
        return 0;
    // Called inside the other start's message, and answered before the
    // window is shown.
    instance.listen([](void *) { QTimer::singleShot(0, qApp, showMainWindow); }, nullptr);
#elif defined(TOVIX_SINGLE_INSTANCE)
    SingleInstance instance;
    if (instance.claim() == SingleInstance::Role::HandedOver)
        return 0;
    QObject::connect(&instance, &SingleInstance::activated,
                     [](const QString &activationToken, const QString &startupId) {
                         if (Form1)
                             Form1->Show(LaunchToken(activationToken, startupId));
                     });
#endif

    WindowSet::create();
    if (beforeEventLoop)
        beforeEventLoop(Form1);
    const int exitCode = TApplication::Run();
    WindowSet::destroy();
    return exitCode;
}

// The launcher's own start-up, the very code main() runs, with the first
// frame timed. With --stay it goes on running after the first frame, for
// later starts to hand over to; with --open-overview it then opens the
// product overview and times its first frame.
#include "FirstFrame.h"
#include "app/Program.h"
#include "forms/TForm.h"
#include "info/Unit3.h"

#include <cstring>

int main(int argc, char *argv[])
{
    const char *mode = argc > 1 ? argv[1] : "";
    return Program::run(argc, argv, [mode](TForm *mainWindow) {
        if (std::strcmp(mode, "--stay") == 0)
            reportFirstFrameAndStay(mainWindow);
        else if (std::strcmp(mode, "--open-overview") == 0)
            reportFirstFrameThenOpen(mainWindow, Form3, [] { Form3->Show(); });
        else
            reportFirstFrame(mainWindow);
    });
}

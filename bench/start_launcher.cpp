// The launcher's own start-up, the very code main() runs, with the first
// frame timed. With --stay it goes on running after the first frame, for
// later starts to hand over to; with --open N it then opens window N (2 to
// 10; --open-overview is window 3) and times that window's first frame.
#include "FirstFrame.h"
#include "app/Program.h"
#include "forms/TForm.h"
#include "info/Unit10.h"
#include "info/Unit2.h"
#include "info/Unit3.h"
#include "info/Unit4.h"
#include "info/Unit5.h"
#include "info/Unit6.h"
#include "info/Unit7.h"
#include "info/Unit8.h"
#include "info/Unit9.h"

#include <QList>

#include <cstdlib>
#include <cstring>

namespace {

TForm *window(int number)
{
    const QList<TForm *> windows = {Form2, Form3, Form4, Form5, Form6, Form7, Form8, Form9, Form10};
    return number >= 2 && number <= 10 ? windows.at(number - 2) : nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    const char *mode = argc > 1 ? argv[1] : "";
    int opened = 0;
    if (std::strcmp(mode, "--open-overview") == 0)
        opened = 3;
    else if (std::strcmp(mode, "--open") == 0 && argc > 2)
        opened = std::atoi(argv[2]);
    return Program::run(argc, argv, [mode, opened](TForm *mainWindow) {
        if (std::strcmp(mode, "--stay") == 0)
            reportFirstFrameAndStay(mainWindow);
        else if (TForm *form = window(opened))
            reportFirstFrameThenOpen(mainWindow, form, [form] { form->Show(); });
        else
            reportFirstFrame(mainWindow);
    });
}

#pragma once

#include <functional>

class TForm;

// The launcher's start-up and run, as the program entry performs it: the
// hand-over to a launcher already running in this session, the application
// set-up, the ten windows, and the event loop until the main window closes.
class Program
{
public:
    // Call from main() with its arguments, before anything of Qt is made.
    // `beforeEventLoop` sees the main window once the windows exist; the
    // benchmark watches its first frame.
    static int run(int &argc, char **argv,
                   const std::function<void(TForm *mainWindow)> &beforeEventLoop = {});
};

#pragma once

#include <functional>

class TForm;

// The launcher's start-up and run, as the program entry performs it: the
// application set-up, the hand-over to a launcher already running in this
// session, the ten windows, and the event loop until the main window closes.
class Program
{
public:
    // Call with the QApplication in place. `beforeEventLoop` sees the main
    // window once the windows exist; the benchmark watches its first frame.
    static int run(const std::function<void(TForm *mainWindow)> &beforeEventLoop = {});
};

#pragma once

#include <QPointer>
#include <QString>

class TForm;

// The program-wide application state: title, design font, main form.
class TApplication
{
public:
    // Call once after the QApplication exists and before any form is built.
    static void Initialize();

    static QString Title();

    static TForm *MainForm();
    // Closing the main form ends the event loop, whatever else is open.
    static void SetMainForm(TForm *form);

    // Shows the main form and runs the event loop until it is closed.
    static int Run();

private:
    static QPointer<TForm> mainForm_;
};

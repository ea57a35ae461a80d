#pragma once

#include <QFont>
#include <QString>

class TForm;

// The program-wide application state: title, design font, main form.
class TApplication
{
public:
    // Call once after the QApplication exists and before any form is built.
    static void Initialize();

    static QString Title();

    // The font every form starts from: "MS Sans Serif" at a character
    // height of `pixelHeight` pixels, substituted where it is not installed.
    static QFont DesignFont(int pixelHeight = 11);

    static TForm *MainForm();
    static void SetMainForm(TForm *form);

    // Shows the main form and runs the event loop until it is closed.
    static int Run();

private:
    static TForm *mainForm_;
};

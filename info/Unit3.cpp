/*
 * Six buttons each open a feature window, and a seventh recolours labels in this one. The handlers
 * use the global form pointers unchecked, so those windows must exist before a click.
 */
#include "info/Unit3.h"

#include "info/Unit4.h"
#include "info/Unit5.h"
#include "info/Unit6.h"
#include "info/Unit7.h"
#include "info/Unit8.h"
#include "info/Unit9.h"
#include "ui_Unit3.h"

TForm3 *Form3 = nullptr;

TForm3::TForm3(QWidget *parent) : DesignedForm(parent)
{
    setUpControls("Form3");
}

// The description binds these slots by name, so a rename has to be made there too. Button and form
// numbers do not run in step: sButton4 opens Form5, sButton2 opens Form7.
void TForm3::sButton1Click()
{
    Form4->Show();
}

void TForm3::sButton4Click()
{
    Form5->Show();
}

void TForm3::sButton6Click()
{
    Form6->Show();
}

void TForm3::sButton2Click()
{
    Form7->Show();
}

void TForm3::sButton3Click()
{
    Form8->Show();
}

void TForm3::sButton5Click()
{
    Form9->Show();
}

void TForm3::Button1Click()
{
    // Paints the page's key phrases red; nothing undoes it.
    const QColor highlight(255, 0, 0);
    for (TLabel *label : {ui().Label2, ui().Label3, ui().Label4, ui().Label6, ui().Label7,
                          ui().Label8, ui().Label23})
        label->setFontColor(highlight);
}

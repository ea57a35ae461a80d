/*
 * Names the window Form4 and leaves its controls to DesignedForm.
 */
#include "info/Unit4.h"

#include "ui_Unit4.h"

TForm4 *Form4 = nullptr;

TForm4::TForm4(QWidget *parent) : DesignedForm(parent)
{
    setUpControls("Form4");
}

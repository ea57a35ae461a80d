/*
 * Names the window Form6 and leaves its controls to DesignedForm.
 */
#include "info/Unit6.h"

#include "ui_Unit6.h"

TForm6 *Form6 = nullptr;

TForm6::TForm6(QWidget *parent) : DesignedForm(parent)
{
    setUpControls("Form6");
}

/*
 * Names the window Form9 and leaves its controls to DesignedForm.
 */
#include "info/Unit9.h"

#include "ui_Unit9.h"

TForm9 *Form9 = nullptr;

TForm9::TForm9(QWidget *parent) : DesignedForm(parent)
{
    setUpControls("Form9");
}

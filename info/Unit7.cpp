/*
 * Names the window Form7 and leaves its controls to DesignedForm.
 */
#include "info/Unit7.h"

#include "ui_Unit7.h"

TForm7 *Form7 = nullptr;

TForm7::TForm7(QWidget *parent) : DesignedForm(parent)
{
    setUpControls("Form7");
}

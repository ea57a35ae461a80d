/*
 * Names the window Form5 and leaves its controls to DesignedForm.
 */
#include "info/Unit5.h"

#include "ui_Unit5.h"

TForm5 *Form5 = nullptr;

TForm5::TForm5(QWidget *parent) : DesignedForm(parent)
{
    setUpControls("Form5");
}

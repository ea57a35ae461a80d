/*
 * Names the window Form8 and leaves its controls to DesignedForm.
 */
#include "info/Unit8.h"

#include "ui_Unit8.h"

TForm8 *Form8 = nullptr;

TForm8::TForm8(QWidget *parent) : DesignedForm(parent)
{
    setUpControls("Form8");
}

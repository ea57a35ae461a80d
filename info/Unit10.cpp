/*
 * Names the window Form10 and leaves its controls to DesignedForm.
 */
#include "info/Unit10.h"

#include "ui_Unit10.h"

TForm10 *Form10 = nullptr;

TForm10::TForm10(QWidget *parent) : DesignedForm(parent)
{
    setUpControls("Form10");
}

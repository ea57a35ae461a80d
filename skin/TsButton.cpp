#include "skin/TsButton.h"

TsButton::TsButton(QWidget *parent) : QPushButton(parent)
{
    // Enter presses the focused button, as in a dialog.
    setAutoDefault(true);
}

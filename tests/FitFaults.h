#pragma once

#include <QStringList>

class TForm;

// What is wrong with how a shown window lays out its controls, one entry
// per fault, named by the control: a control under a visible scroll bar, a
// label wider than the view or too small for its text, and, where the window
// holds its designed size (`holdsTheDesign`), a text or button outside the
// client area. `viewWidth` is the width of the view the controls scroll in.
QStringList fitFaults(const TForm *form, int viewWidth, bool holdsTheDesign);

#pragma once

#include <QList>

class TForm;

// The program's ten windows, Form1 to Form10, in creation order.
QList<TForm *> allForms();

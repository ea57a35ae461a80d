/*
 * Copies the window pointers as they stand at the call; a list taken earlier does not follow later
 * changes.
 */
#include "AllForms.h"

#include "info/Unit10.h"
#include "info/Unit2.h"
#include "info/Unit3.h"
#include "info/Unit4.h"
#include "info/Unit5.h"
#include "info/Unit6.h"
#include "info/Unit7.h"
#include "info/Unit8.h"
#include "info/Unit9.h"
#include "launcher/Unit1.h"

QList<TForm *> allForms()
{
    return {Form1, Form2, Form3, Form4, Form5, Form6, Form7, Form8, Form9, Form10};
}

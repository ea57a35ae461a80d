/*
 * Shows the text in a message form built on the stack, modally, for the main form.
 */
#include "app/ShowMessage.h"

#include "app/TApplication.h"
#include "app/TMessageForm.h"

void ShowMessage(const QString &text)
{
    TMessageForm box(text, TApplication::MainForm());
    box.ShowModal();
}

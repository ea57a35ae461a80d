/*
 * Runs a message form on the stack, parented to the main form, until closed.
 */
#include "forms/ShowMessage.h"

#include "forms/TApplication.h"
#include "forms/TMessageForm.h"

void ShowMessage(const QString &text)
{
    TMessageForm box(text, TApplication::MainForm());
    box.ShowModal();
}

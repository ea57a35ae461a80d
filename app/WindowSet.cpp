/*
 * Builds and tears down the windows through the pointers Form1 to Form10, which double as the
 * record of what exists: a null one means yet to be made, so a repeated create() keeps the windows
 * already there, and destroy() nulls each so that another create() starts afresh.
 */
#include "app/WindowSet.h"

#include "forms/TApplication.h"
#include "info/Unit10.h"
#include "info/Unit2.h"
#include "info/Unit3.h"
#include "info/Unit4.h"
#include "info/Unit5.h"
#include "info/Unit6.h"
#include "info/Unit7.h"
#include "info/Unit8.h"
#include "info/Unit9.h"
#include "launcher/LinkTable.h"
#include "launcher/Unit1.h"

namespace {

// True when the window was made now, false when it already existed.
template <typename Form> bool createForm(Form *&reference)
{
    if (reference)
        return false;
    reference = new Form;
    return true;
}

template <typename Form> void destroyForm(Form *&reference)
{
    delete reference;
    reference = nullptr;
}

} // namespace

void WindowSet::create()
{
    createForm(Form1);
    TApplication::SetMainForm(Form1);
    // Only a newly made Form2 is given the address; one that already existed keeps what it has.
    if (createForm(Form2))
        Form2->setSiteAddress(QString::fromLatin1(SiteAddress));
    createForm(Form3);
    createForm(Form4);
    createForm(Form5);
    createForm(Form6);
    createForm(Form7);
    createForm(Form8);
    createForm(Form9);
    createForm(Form10);
}

void WindowSet::destroy()
{
    // The reverse of the creation order, so the main form goes last.
    destroyForm(Form10);
    destroyForm(Form9);
    destroyForm(Form8);
    destroyForm(Form7);
    destroyForm(Form6);
    destroyForm(Form5);
    destroyForm(Form4);
    destroyForm(Form3);
    destroyForm(Form2);
    destroyForm(Form1);
}

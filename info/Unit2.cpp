/*
 * Shows the button snippet in a memo, which is filled once both the address and the controls are
 * there, in whichever order they come.
 */
#include "info/Unit2.h"

#include "info/SiteButtonSnippet.h"
#include "ui_Unit2.h"

TForm2 *Form2 = nullptr;

TForm2::TForm2(QWidget *parent) : DesignedForm(parent)
{
    setUpControls("Form2");
}

void TForm2::setSiteAddress(const QString &siteAddress)
{
    siteAddress_ = siteAddress;
    // fillMemo() goes through ui(), which would build the controls; without this check, setting
    // the address would build a window nobody has shown.
    if (clientArea())
        fillMemo();
}

void TForm2::controlsBuilt()
{
    // Null means no address was set yet; setSiteAddress() then fills the memo later.
    if (!siteAddress_.isNull())
        fillMemo();
}

void TForm2::fillMemo()
{
    ui().sMemo1->setPlainText(SiteButtonSnippet::build(siteAddress_));
}

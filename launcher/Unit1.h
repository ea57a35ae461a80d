#pragma once

#include "info/DesignedForm.h"
#include "skin/TsSkinManager.h"

namespace Ui {
class TForm1;
}
class TypeToFind;

// The main window: the board of buttons that open the product's pages.
class TForm1 : public DesignedForm<Ui::TForm1>
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    // Paints every window of the program; set up before any is shown.
    TsSkinManager *const sSkinManager1;

public slots:
    // A link control's handler opens the address the link table binds to it;
    // the others open a window or a message box.
    void sBitBtn1Click() { openLinkOf("sBitBtn1"); }
    void sBitBtn2Click() { openLinkOf("sBitBtn2"); }
    void sBitBtn4Click() { openLinkOf("sBitBtn4"); }
    void sBitBtn5Click() { openLinkOf("sBitBtn5"); }
    void sBitBtn6Click() { openLinkOf("sBitBtn6"); }
    void sBitBtn7Click() { openLinkOf("sBitBtn7"); }
    void sBitBtn8Click() { openLinkOf("sBitBtn8"); }
    void sBitBtn9Click() { openLinkOf("sBitBtn9"); }
    void sBitBtn3Click() { openLinkOf("sBitBtn3"); }
    void sBitBtn10Click() { openLinkOf("sBitBtn10"); }
    void sBitBtn11Click() { openLinkOf("sBitBtn11"); }
    void sBitBtn12Click() { openLinkOf("sBitBtn12"); }
    void sBitBtn14Click() { openLinkOf("sBitBtn14"); }
    void sBitBtn15Click() { openLinkOf("sBitBtn15"); }
    void sBitBtn13Click() { openLinkOf("sBitBtn13"); }
    void sBitBtn23Click() { openLinkOf("sBitBtn23"); }
    void sBitBtn24Click() { openLinkOf("sBitBtn24"); }
    void sBitBtn25Click() { openLinkOf("sBitBtn25"); }
    void sBitBtn26Click() { openLinkOf("sBitBtn26"); }
    void sBitBtn27Click() { openLinkOf("sBitBtn27"); }
    void sBitBtn28Click() { openLinkOf("sBitBtn28"); }
    void sBitBtn29Click() { openLinkOf("sBitBtn29"); }
    void sBitBtn30Click() { openLinkOf("sBitBtn30"); }
    void sBitBtn31Click() { openLinkOf("sBitBtn31"); }
    void sBitBtn32Click() { openLinkOf("sBitBtn32"); }
    void sBitBtn33Click() { openLinkOf("sBitBtn33"); }
    void sBitBtn34Click() { openLinkOf("sBitBtn34"); }
    void sBitBtn35Click() { openLinkOf("sBitBtn35"); }
    void sBitBtn36Click() { openLinkOf("sBitBtn36"); }
    void sBitBtn37Click();
    void sBitBtn38Click() { openLinkOf("sBitBtn38"); }
    void sBitBtn39Click() { openLinkOf("sBitBtn39"); }
    void sBitBtn40Click() { openLinkOf("sBitBtn40"); }
    void sBitBtn41Click() { openLinkOf("sBitBtn41"); }
    void sBitBtn42Click() { openLinkOf("sBitBtn42"); }
    void sBitBtn16Click();
    void sBitBtn17Click();
    void sBitBtn18Click() { openLinkOf("sBitBtn18"); }
    void Image1Click() { openLinkOf("Image1"); }
    void Image2Click();
    void Image3Click();
    void Label3Click() { openLinkOf("Label3"); }
    void Label4Click() { openLinkOf("Label4"); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Hands the address bound to `control` in the link table to the browser.
    static void openLinkOf(const char *control);

    TypeToFind *typeToFind_;
};

extern TForm1 *Form1;

#pragma once

#include "info/DesignedForm.h"
#include "launcher/TypeToFind.h"
#include "skin/TsSkinManager.h"

namespace Ui {
class TForm1;
}

// The main window: the board of buttons that open the product's pages.
class TForm1 : public DesignedForm<Ui::TForm1>
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    // Paints every window of the program; set up before any is shown.
    TsSkinManager *const sSkinManager1;

public slots:
    void sBitBtn1Click();
    void sBitBtn2Click();
    void sBitBtn4Click();
    void sBitBtn5Click();
    void sBitBtn6Click();
    void sBitBtn7Click();
    void sBitBtn8Click();
    void sBitBtn9Click();
    void sBitBtn3Click();
    void sBitBtn10Click();
    void sBitBtn11Click();
    void sBitBtn12Click();
    void sBitBtn14Click();
    void sBitBtn15Click();
    void sBitBtn13Click();
    void sBitBtn23Click();
    void sBitBtn24Click();
    void sBitBtn25Click();
    void sBitBtn26Click();
    void sBitBtn27Click();
    void sBitBtn28Click();
    void sBitBtn29Click();
    void sBitBtn30Click();
    void sBitBtn31Click();
    void sBitBtn32Click();
    void sBitBtn33Click();
    void sBitBtn34Click();
    void sBitBtn35Click();
    void sBitBtn36Click();
    void sBitBtn37Click();
    void sBitBtn38Click();
    void sBitBtn39Click();
    void sBitBtn40Click();
    void sBitBtn41Click();
    void sBitBtn42Click();
    void sBitBtn16Click();
    void sBitBtn17Click();
    void sBitBtn18Click();
    void Image1Click();
    void Image2Click();
    void Image3Click();
    void Label3Click();
    void Label4Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    TypeToFind typeToFind_;
};

extern TForm1 *Form1;

#pragma once

#include "info/DesignedForm.h"

namespace Ui {
class TForm3;
}

// The product overview: what the product is, its modules and its strengths.
class TForm3 : public DesignedForm<Ui::TForm3>
{
    Q_OBJECT

public:
    explicit TForm3(QWidget *parent = nullptr);

public slots:
    void sButton1Click();
    void sButton4Click();
    void sButton6Click();
    void sButton2Click();
    void sButton3Click();
    void sButton5Click();
    void Button1Click();
};

extern TForm3 *Form3;

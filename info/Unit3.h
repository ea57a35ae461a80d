#pragma once

#include "forms/TForm.h"

#include <memory>

namespace Ui {
class TForm3;
}

// The product overview: what the product is, its modules and its strengths.
class TForm3 : public TForm
{
    Q_OBJECT

public:
    explicit TForm3(QWidget *parent = nullptr);
    ~TForm3() override;

    Ui::TForm3 *controls() const { return ui_.get(); }

public slots:
    void sButton1Click();
    void sButton4Click();
    void sButton6Click();
    void sButton2Click();
    void sButton3Click();
    void sButton5Click();
    void Button1Click();

private:
    std::unique_ptr<Ui::TForm3> ui_;
};

extern TForm3 *Form3;

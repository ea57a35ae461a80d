#include "info/Unit5.h"

#include "ui_Unit5.h"

TForm5 *Form5 = nullptr;

TForm5::TForm5(QWidget *parent) : TForm(parent), ui_(std::make_unique<Ui::TForm5>())
{
    ui_->setupUi(this);
    adoptClientArea(ui_->clientArea);
}

TForm5::~TForm5() = default;

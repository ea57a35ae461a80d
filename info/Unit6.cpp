#include "info/Unit6.h"

#include "ui_Unit6.h"

TForm6 *Form6 = nullptr;

TForm6::TForm6(QWidget *parent) : TForm(parent), ui_(std::make_unique<Ui::TForm6>())
{
    ui_->setupUi(this);
    adoptClientArea(ui_->clientArea);
}

TForm6::~TForm6() = default;

#include "info/Unit4.h"

#include "ui_Unit4.h"

TForm4 *Form4 = nullptr;

TForm4::TForm4(QWidget *parent) : TForm(parent), ui_(std::make_unique<Ui::TForm4>())
{
    ui_->setupUi(this);
    adoptClientArea(ui_->clientArea);
}

TForm4::~TForm4() = default;

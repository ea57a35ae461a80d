#include "info/Unit3.h"

#include "ui_Unit3.h"

TForm3 *Form3 = nullptr;

TForm3::TForm3(QWidget *parent)
    : TForm(parent)
    , ui_(std::make_unique<Ui::TForm3>())
{
    ui_->setupUi(this);
    adoptClientArea(ui_->clientArea);
}

TForm3::~TForm3() = default;

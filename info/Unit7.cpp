#include "info/Unit7.h"

#include "ui_Unit7.h"

TForm7 *Form7 = nullptr;

TForm7::TForm7(QWidget *parent) : TForm(parent), ui_(std::make_unique<Ui::TForm7>())
{
    ui_->setupUi(this);
    adoptClientArea(ui_->clientArea);
}

TForm7::~TForm7() = default;

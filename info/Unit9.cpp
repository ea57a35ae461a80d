#include "info/Unit9.h"

#include "ui_Unit9.h"

TForm9 *Form9 = nullptr;

TForm9::TForm9(QWidget *parent) : TForm(parent), ui_(std::make_unique<Ui::TForm9>())
{
    ui_->setupUi(this);
    adoptClientArea(ui_->clientArea);
}

TForm9::~TForm9() = default;

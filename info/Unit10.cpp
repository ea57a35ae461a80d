#include "info/Unit10.h"

#include "ui_Unit10.h"

TForm10 *Form10 = nullptr;

TForm10::TForm10(QWidget *parent) : TForm(parent), ui_(std::make_unique<Ui::TForm10>())
{
    ui_->setupUi(this);
    adoptClientArea(ui_->clientArea);
}

TForm10::~TForm10() = default;

#include "info/Unit8.h"

#include "ui_Unit8.h"

TForm8 *Form8 = nullptr;

TForm8::TForm8(QWidget *parent) : TForm(parent), ui_(std::make_unique<Ui::TForm8>())
{
    ui_->setupUi(this);
    adoptClientArea(ui_->clientArea);
}

TForm8::~TForm8() = default;

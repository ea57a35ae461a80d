#include "info/Unit2.h"

#include "info/SiteButtonSnippet.h"
#include "ui_Unit2.h"

TForm2 *Form2 = nullptr;

TForm2::TForm2(QWidget *parent) : TForm(parent), ui_(std::make_unique<Ui::TForm2>())
{
    ui_->setupUi(this);
    adoptClientArea(ui_->clientArea);
}

void TForm2::setSiteAddress(const QString &siteAddress)
{
    ui_->sMemo1->setPlainText(SiteButtonSnippet::build(siteAddress));
}

TForm2::~TForm2() = default;

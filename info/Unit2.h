#pragma once

#include "forms/TForm.h"

#include <memory>

namespace Ui {
class TForm2;
}

// The site-button window: the HTML snippet that shows the product's link button.
class TForm2 : public TForm
{
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);
    ~TForm2() override;

    Ui::TForm2 *controls() const { return ui_.get(); }

    // Fills the memo with the snippet for the site at `siteAddress`; the
    // window set passes the launcher's site address.
    void setSiteAddress(const QString &siteAddress);

private:
    std::unique_ptr<Ui::TForm2> ui_;
};

extern TForm2 *Form2;

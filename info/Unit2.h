#pragma once

#include "info/DesignedForm.h"

namespace Ui {
class TForm2;
}

// The site-button window: the HTML snippet that shows the product's link button.
class TForm2 : public DesignedForm<Ui::TForm2>
{
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);

    // Fills the memo with the snippet for the site at `siteAddress`, once
    // the window's controls are built; the window set passes the launcher's
    // site address.
    void setSiteAddress(const QString &siteAddress);

protected:
    void controlsBuilt() override;

private:
    void fillMemo();

    QString siteAddress_;
};

extern TForm2 *Form2;

#pragma once

#include "forms/TForm.h"

#include <memory>

namespace Ui {
class TForm4;
}

// Feature window: security.
class TForm4 : public TForm
{
    Q_OBJECT

public:
    explicit TForm4(QWidget *parent = nullptr);
    ~TForm4() override;

    Ui::TForm4 *controls() const { return ui_.get(); }

private:
    std::unique_ptr<Ui::TForm4> ui_;
};

extern TForm4 *Form4;

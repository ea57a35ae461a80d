#pragma once

#include "forms/TForm.h"

#include <memory>

namespace Ui {
class TForm6;
}

// Feature window: management.
class TForm6 : public TForm
{
    Q_OBJECT

public:
    explicit TForm6(QWidget *parent = nullptr);
    ~TForm6() override;

    Ui::TForm6 *controls() const { return ui_.get(); }

private:
    std::unique_ptr<Ui::TForm6> ui_;
};

extern TForm6 *Form6;

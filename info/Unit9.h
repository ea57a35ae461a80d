#pragma once

#include "forms/TForm.h"

#include <memory>

namespace Ui {
class TForm9;
}

// Feature window: search optimisation.
class TForm9 : public TForm
{
    Q_OBJECT

public:
    explicit TForm9(QWidget *parent = nullptr);
    ~TForm9() override;

    Ui::TForm9 *controls() const { return ui_.get(); }

private:
    std::unique_ptr<Ui::TForm9> ui_;
};

extern TForm9 *Form9;

#pragma once

#include "forms/TForm.h"

#include <memory>

namespace Ui {
class TForm5;
}

// Feature window: speed.
class TForm5 : public TForm
{
    Q_OBJECT

public:
    explicit TForm5(QWidget *parent = nullptr);
    ~TForm5() override;

    Ui::TForm5 *controls() const { return ui_.get(); }

private:
    std::unique_ptr<Ui::TForm5> ui_;
};

extern TForm5 *Form5;

#pragma once

#include "forms/TForm.h"

#include <memory>

namespace Ui {
class TForm8;
}

// Feature window: theming.
class TForm8 : public TForm
{
    Q_OBJECT

public:
    explicit TForm8(QWidget *parent = nullptr);
    ~TForm8() override;

    Ui::TForm8 *controls() const { return ui_.get(); }

private:
    std::unique_ptr<Ui::TForm8> ui_;
};

extern TForm8 *Form8;

#pragma once

#include "forms/TForm.h"

#include <memory>

namespace Ui {
class TForm7;
}

// Feature window: high technologies.
class TForm7 : public TForm
{
    Q_OBJECT

public:
    explicit TForm7(QWidget *parent = nullptr);
    ~TForm7() override;

    Ui::TForm7 *controls() const { return ui_.get(); }

private:
    std::unique_ptr<Ui::TForm7> ui_;
};

extern TForm7 *Form7;

#pragma once

#include "forms/TForm.h"

#include <memory>

namespace Ui {
class TForm10;
}

// The licence agreement, for reading.
class TForm10 : public TForm
{
    Q_OBJECT

public:
    explicit TForm10(QWidget *parent = nullptr);
    ~TForm10() override;

    Ui::TForm10 *controls() const { return ui_.get(); }

private:
    std::unique_ptr<Ui::TForm10> ui_;
};

extern TForm10 *Form10;

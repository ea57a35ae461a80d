#pragma once

#include "info/DesignedForm.h"

namespace Ui {
class TForm10;
}

// The licence agreement, for reading.
class TForm10 : public DesignedForm<Ui::TForm10>
{
    Q_OBJECT

public:
    explicit TForm10(QWidget *parent = nullptr);
};

extern TForm10 *Form10;

/*
 * A window without handlers of its own, opened by Form3's sButton6.
 */
#pragma once

#include "info/DesignedForm.h"

namespace Ui {
class TForm6;
}

// Feature window: management.
class TForm6 : public DesignedForm<Ui::TForm6>
{
    Q_OBJECT

public:
    explicit TForm6(QWidget *parent = nullptr);
};

extern TForm6 *Form6;

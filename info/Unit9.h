/*
 * A window without handlers of its own, opened by Form3's sButton5.
 */
#pragma once

#include "info/DesignedForm.h"

namespace Ui {
class TForm9;
}

// Feature window: search optimisation.
class TForm9 : public DesignedForm<Ui::TForm9>
{
    Q_OBJECT

public:
    explicit TForm9(QWidget *parent = nullptr);
};

extern TForm9 *Form9;

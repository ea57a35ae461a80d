/*
 * A window without handlers of its own, opened by Form3's sButton4.
 */
#pragma once

#include "info/DesignedForm.h"

namespace Ui {
class TForm5;
}

// Feature window: speed.
class TForm5 : public DesignedForm<Ui::TForm5>
{
    Q_OBJECT

public:
    explicit TForm5(QWidget *parent = nullptr);
};

extern TForm5 *Form5;

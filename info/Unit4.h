/*
 * A window without handlers of its own, opened by Form3's sButton1.
 */
#pragma once

#include "info/DesignedForm.h"

namespace Ui {
class TForm4;
}

// Feature window: security.
class TForm4 : public DesignedForm<Ui::TForm4>
{
    Q_OBJECT

public:
    explicit TForm4(QWidget *parent = nullptr);
};

extern TForm4 *Form4;

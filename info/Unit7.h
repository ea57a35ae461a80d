/*
 * A window without handlers of its own, opened by Form3's sButton2.
 */
#pragma once

#include "info/DesignedForm.h"

namespace Ui {
class TForm7;
}

// Feature window: high technologies.
class TForm7 : public DesignedForm<Ui::TForm7>
{
    Q_OBJECT

public:
    explicit TForm7(QWidget *parent = nullptr);
};

extern TForm7 *Form7;

/*
 * A window without handlers of its own, opened by Form3's sButton3.
 */
#pragma once

#include "info/DesignedForm.h"

namespace Ui {
class TForm8;
}

// Feature window: theming.
class TForm8 : public DesignedForm<Ui::TForm8>
{
    Q_OBJECT

public:
    explicit TForm8(QWidget *parent = nullptr);
};

extern TForm8 *Form8;

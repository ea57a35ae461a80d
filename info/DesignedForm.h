#pragma once

#include "forms/TForm.h"

#include <memory>

// Base of a window whose controls all come from its form description. `Ui` is
// the class uic makes of the description. It has to be complete only where the
// window's constructor is defined, so that the window's header, included by
// everyone who shows the window, does not pull in the generated code.
template <typename Ui> class DesignedForm : public TForm
{
protected:
    explicit DesignedForm(QWidget *parent) : TForm(parent), ui_(new Ui, [](Ui *ui) { delete ui; })
    {
    }

    // Builds the controls of the description, binds the handlers it names,
    // places the controls inside the frame and names the window
    // `objectName`. Called from the window's own constructor: the handlers
    // are found by name, and only once the window is of its own class.
    void setUpControls(const char *objectName)
    {
        ui_->setupUi(this);
        adoptClientArea(ui_->clientArea);
        setObjectName(QLatin1String(objectName));
    }

    // The controls, by the names the description gives them.
    Ui &ui() const { return *ui_; }

private:
    // The deleter is made with the constructor, where `Ui` is complete.
    std::unique_ptr<Ui, void (*)(Ui *)> ui_;
};

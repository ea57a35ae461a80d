#pragma once

#include "forms/TForm.h"

#include <QEvent>

#include <memory>

// Base of a window whose controls all come from its form description. `Ui` is
// the class uic makes of the description. It has to be complete only where the
// window's constructor is defined, so that the window's header, included by
// everyone who shows the window, does not pull in the generated code.
//
// The controls are built when the window is first shown, polished, or asked
// for its controls: of the ten windows made at start only the main one is
// shown, and the others' controls would cost every start time and memory.
template <typename Ui> class DesignedForm : public TForm
{
public:
    // Builds the controls of the description now, if they are not built yet.
    void buildControls()
    {
        if (built_)
            return;
        built_ = true;
        adoptClientArea(setUp_(*ui_, this));
        setObjectName(objectName_);
        controlsBuilt();
    }

    void setVisible(bool visible) override
    {
        // Before the window system sees the window, so that it has its
        // designed size and place from the start.
        if (visible)
            buildControls();
        TForm::setVisible(visible);
    }

protected:
    explicit DesignedForm(QWidget *parent)
        : TForm(parent), ui_(new Ui, [](Ui *ui) { delete ui; }),
          setUp_([](Ui &ui, QWidget *form) -> QWidget * {
              ui.setupUi(form);
              return ui.clientArea;
          })
    {
    }

    // Names the window `objectName`; its controls, with the handlers the
    // description names bound, come with buildControls(). Called from the
    // window's own constructor: the handlers are found by name, and only once
    // the window is of its own class.
    void setUpControls(const char *objectName)
    {
        objectName_ = QLatin1String(objectName);
        setObjectName(objectName_);
    }

    // Called once the controls have been built.
    virtual void controlsBuilt() {}

    bool event(QEvent *event) override
    {
        // Qt asks every new widget to be polished from the event loop; a
        // window not yet built is polished when it is shown instead.
        if (event->type() == QEvent::PolishRequest && !built_)
            return true;
        if (event->type() == QEvent::Polish)
            buildControls();
        return TForm::event(event);
    }

    // The controls, by the names the description gives them; built first if
    // they are not yet.
    Ui &ui() const
    {
        const_cast<DesignedForm *>(this)->buildControls();
        return *ui_;
    }

private:
    // The deleter and the builder are made with the constructor, where `Ui`
    // is complete; the builder returns the client area it built.
    std::unique_ptr<Ui, void (*)(Ui *)> ui_;
    QWidget *(*setUp_)(Ui &ui, QWidget *form);
    QString objectName_;
    bool built_ = false;
};

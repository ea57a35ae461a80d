#include "app/SingleInstance.h"

#include "app/WindowsSingleInstance.h"
#include "forms/LaunchToken.h"

#include <QCoreApplication>
#include <QTimer>

// The message a later start sends carries no token: Windows lets the window
// through on that start's own AllowSetForegroundWindow.
class SingleInstance::Private
{
public:
    static void activatedFromMessage(void *context)
    {
        auto *self = static_cast<Private *>(context);
        // Called inside the other start's message, and answered before the
        // window is shown; starts that come before it is shown are one.
        if (self->pending)
            return;
        self->pending = true;
        QTimer::singleShot(0, qApp, [self] {
            self->pending = false;
            if (self->activated)
                self->activated(LaunchToken(QString(), QString()));
        });
    }

    WindowsSingleInstance instance{QStringLiteral(TOVIX_APP_ID).toStdWString().c_str()};
    SingleInstance::Activated activated;
    bool pending = false;
};

SingleInstance::SingleInstance() : d_(std::make_unique<Private>()) {}

SingleInstance::~SingleInstance() = default;

SingleInstance::Role SingleInstance::claim()
{
    switch (d_->instance.claim()) {
    case WindowsSingleInstance::Role::First:
        return Role::First;
    case WindowsSingleInstance::Role::HandedOver:
        return Role::HandedOver;
    case WindowsSingleInstance::Role::Alone:
        break;
    }
    return Role::Alone;
}

void SingleInstance::listen(const Activated &activated)
{
    d_->activated = activated;
    d_->instance.listen(&Private::activatedFromMessage, d_.get());
}

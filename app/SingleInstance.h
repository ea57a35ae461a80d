#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// One launcher per user and display. The first start owns a well-known name
// on the user's session bus and serves org.freedesktop.Application on it; a
// later start asks that owner to come to the front, passing on the launch
// token the desktop gave it, and ends.
//
// The name is the application id followed by one element for the display:
//   ru.tovix_cms.Launcher.wayland_<socket>   WAYLAND_DISPLAY set
//   ru.tovix_cms.Launcher.x11_<number>       DISPLAY of the local server
//                                            (":81", ":81.0", "unix:81")
//   ru.tovix_cms.Launcher.x11_<host:number>  DISPLAY of another host
//   ru.tovix_cms.Launcher.nodisplay          neither set
// After `wayland_` and `x11_` every byte but an ASCII letter or digit is
// written as `_` and two lowercase hex digits ("wayland-0" gives
// wayland_wayland_2d0), so distinct displays give distinct names. A display
// too long for a bus name gives `waylandh_` or `x11h_` and the first 32 hex
// digits of its SHA-256.
// The screen number of an X display is dropped: it names a screen of the
// same server.
//
// The bus lets only its own user connect; an owner or a caller of another
// user id is never trusted all the same.
class SingleInstance : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    enum class Role {
        First,      // owns the name and answers later starts
        HandedOver, // a running launcher of this user answered: end now
        Alone,      // no bus, or an owner that did not answer or is not ours
    };

    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    // The element of the bus name for the display given by these values of
    // WAYLAND_DISPLAY and DISPLAY.
    static QString displayElement(const QString &waylandDisplay, const QString &x11Display);
    // The well-known name for this process's display.
    static QString busNameForThisSession();

    // Claims the name on the session bus, or hands over to its owner with
    // this start's XDG_ACTIVATION_TOKEN and DESKTOP_STARTUP_ID. Call before
    // any window is made.
    Role claim();

public slots:
    // org.freedesktop.Application, answered for this user only.
    Q_SCRIPTABLE void Activate(const QVariantMap &platformData);
    Q_SCRIPTABLE void Open(const QStringList &uris, const QVariantMap &platformData);
    Q_SCRIPTABLE void ActivateAction(const QString &actionName, const QVariantList &parameter,
                                     const QVariantMap &platformData);

signals:
    // A later start asked to come to the front; empty tokens when it had
    // none.
    void activated(const QString &activationToken, const QString &startupId);

private:
    bool callerIsThisUser();
    // Nothing when the owner went away meanwhile, and the name is free again.
    std::optional<Role> handOverTo(const QString &owner);

    QDBusConnection bus_;
    QString name_;
};

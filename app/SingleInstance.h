#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One launcher per user and display: a second start hands over to the
// running one, which brings its main window to the front, and exits. The
// rendezvous is a local socket in the abstract namespace where the platform
// has one, so nothing is left on disk, and a crashed run leaves nothing
// behind that could block the next start.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(const QString &key, QObject *parent = nullptr);

    // The key of this user's session on this display.
    static QString keyForThisSession();

    // Asks a running launcher to come to the front; true when one answered,
    // and this process should end.
    bool handOverToRunning();

    // Starts answering later starts; false when that is not possible, which
    // only costs the hand-over.
    bool listen();

signals:
    void startedAgain();

private:
    void greet();

    QString key_;
    QLocalServer *server_ = nullptr;
};

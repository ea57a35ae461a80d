#include "FirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMetaObject>
#include <QStringList>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// The plugins mapped into the process, as "kind/library", from the system's
// own list of mappings: plugins are loaded by the toolkit, not announced.
QStringList loadedPlugins()
{
    QStringList plugins;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return plugins;
    const QList<QByteArray> lines = maps.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const int at = line.indexOf("/plugins/");
        if (at < 0)
            continue;
        const QString plugin = QString::fromLocal8Bit(line.mid(at + 9));
        if (!plugins.contains(plugin))
            plugins << plugin;
    }
    plugins.sort();
    return plugins;
}

class FirstFrameWatcher : public QObject
{
public:
    explicit FirstFrameWatcher(QWidget *window) : window_(window) {}

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == window_ && event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Queued: runs once the paint has returned and the backing store
            // has been flushed to the window system.
            QMetaObject::invokeMethod(this, &FirstFrameWatcher::report, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void report()
    {
        QGuiApplication::sync();
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("plugins %s\n", qPrintable(loadedPlugins().join(QLatin1Char(' '))));
        std::printf("first-frame %lld\n",
                    static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        std::_Exit(0);
    }

    QWidget *window_;
    bool seen_ = false;
};

} // namespace

void reportFirstFrame(QWidget *window)
{
    window->installEventFilter(new FirstFrameWatcher(window));
}

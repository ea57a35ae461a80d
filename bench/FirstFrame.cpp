/*
 * Times a window's first frame by waiting for its first paint event and then for a call queued
 * behind it. Each public function installs a FrameWatcher, which runs its callback once, on a
 * later turn of the event loop. The window must therefore not have been painted yet, and the loop
 * must run. Results go to standard output, and two of the three functions then end the process.
 */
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
#include <utility>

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
        // "/usr/lib/plugins/platforms/a.so" gives "platforms/a.so": 9 is the length of
        // "/plugins/". A library is usually mapped in several pieces, hence the test for
        // duplicates.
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

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Calls `then` once `window`'s first frame has been painted and flushed.
class FrameWatcher : public QObject
{
public:
    FrameWatcher(QWidget *window, std::function<void()> then)
        : window_(window), then_(std::move(then))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == window_ && event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Queued: runs once the paint has returned and the backing store
            // has been flushed to the window system.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    QGuiApplication::sync();
                    then_();
                },
                Qt::QueuedConnection);
        }
        // False lets the event through, so the window still paints itself.
        return false;
    }

private:
    QWidget *window_;
    std::function<void()> then_;
    bool seen_ = false;
};

void printFirstFrame()
{
    // Read before anything else, so that going through the mappings is not counted.
    const long long now = monotonicNs();
    std::printf("plugins %s\n", qPrintable(loadedPlugins().join(QLatin1Char(' '))));
    std::printf("first-frame %lld\n", now);
    std::fflush(stdout);
}

} // namespace

void reportFirstFrame(QWidget *window)
{
    new FrameWatcher(window, [] {
        printFirstFrame();
        // Skips destructors and exit handlers, and may skip flushing stdio, so the report has to
        // be flushed beforehand.
        std::_Exit(0);
    });
}

void reportFirstFrameAndStay(QWidget *window)
{
    new FrameWatcher(window, [] { printFirstFrame(); });
}

void reportFirstFrameThenOpen(QWidget *window, QWidget *other, std::function<void()> open)
{
    new FrameWatcher(window, [other, open = std::move(open)] {
        printFirstFrame();
        // Taken after the report, so its printing is not counted; the second watcher is in place
        // before open() can show the window.
        const long long started = monotonicNs();
        new FrameWatcher(other, [started] {
            std::printf("opened %lld\n", monotonicNs() - started);
            std::fflush(stdout);
            std::_Exit(0);
        });
        open();
    });
}

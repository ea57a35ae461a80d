#include "FirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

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

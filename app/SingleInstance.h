#pragma once

#include <functional>
#include <memory>

class LaunchToken;

// One launcher per user and display. The first start claims this user's and
// display's launcher; a later start asks it to come to the front, passing on
// the launch token the desktop gave it, and ends. The build picks how: the
// session bus (SingleInstance.cpp), a session-local mutex and a message
// window on Windows (SingleInstanceWindows.cpp), or not at all
// (SingleInstanceAlone.cpp).
class SingleInstance
{
public:
    enum class Role {
        First,      // claimed: answers later starts once listening
        HandedOver, // a running launcher of this user answered: end now
        Alone,      // no way to tell, or an owner that did not answer or is
                    // not ours: go on without answering later starts
    };
    using Activated = std::function<void(const LaunchToken &token)>;

    SingleInstance();
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // Call first of all, before the QApplication: a start that hands over
    // makes nothing else.
    Role claim();

    // After claim() gave First, with the QApplication in place: the event
    // loop calls `activated` for later starts, with the token of the latest
    // (without one where it had none or an unusable one). Starts that come
    // while one is being answered are answered together.
    void listen(const Activated &activated);

private:
    class Private;
    std::unique_ptr<Private> d_;
};

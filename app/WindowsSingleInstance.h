#pragma once

#include <cstdint>
#include <string>

// One launcher per user and session on Windows. The first start holds a
// mutex in the session's own namespace ("Local\<id>.<user SID>") and a
// message-only window of a class of that name; a later start finds the
// window, lets its process take the foreground, sends it a message and ends.
// A mutex or a window of another user is never trusted: the start then goes
// on alone. Free of Qt, so that the plain MinGW tool chain builds it.
class WindowsSingleInstance
{
public:
    enum class Role {
        First,      // holds the mutex; call listen() on the GUI thread
        HandedOver, // a running launcher of this user answered: end now
        Alone,      // not ours, stuck, or the system refused: go on alone
    };
    using Activated = void (*)(void *context);

    explicit WindowsSingleInstance(const wchar_t *applicationId);
    ~WindowsSingleInstance();
    WindowsSingleInstance(const WindowsSingleInstance &) = delete;
    WindowsSingleInstance &operator=(const WindowsSingleInstance &) = delete;

    // Claims the session's name, or asks this user's running launcher to
    // come to the front, waiting for it at most `timeoutMs`. Call before
    // any window is made.
    Role claim(unsigned timeoutMs = 5000);

    // After claim() gave First: answers later starts from this thread's
    // message loop (Qt's event loop runs it) by calling `activated`. False
    // when the window could not be made; that costs only the hand-over.
    bool listen(Activated activated, void *context);

private:
    // The window procedure, in the types behind HWND, UINT, WPARAM, LPARAM
    // and LRESULT.
    static std::intptr_t __stdcall windowProcedure(void *window, unsigned message,
                                                   std::uintptr_t wParam, std::intptr_t lParam);

    std::wstring name_;
    void *mutex_ = nullptr;
    void *window_ = nullptr;
    Activated activated_ = nullptr;
    void *context_ = nullptr;
};

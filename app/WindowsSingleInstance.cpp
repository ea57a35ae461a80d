/*
 * Decides by a named mutex whether this start is the first, and lets a later start reach the first
 * through a window message. One name, built from the application id and the user's SID, serves the
 * mutex and the window class alike. claim() comes first; listen() makes the window only where
 * claim() kept the mutex. Later starts are answered on the thread that called listen(), so its
 * message loop must run.
 */
#include "app/WindowsSingleInstance.h"

#include <windows.h>

#include <sddl.h>

#include <memory>
#include <vector>

namespace {

// Marks the hand-over among the WM_COPYDATA messages a window can get.
constexpr ULONG_PTR handOverMessage = 0x54565831; // "TVX1"
constexpr LRESULT handOverAnswer = 0x4f4b;        // "OK"

struct HandleCloser
{
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// The user of a process's token, copied; empty when it cannot be read.
std::vector<BYTE> userOf(HANDLE process)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token))
        return {};
    const Handle closer(token);
    DWORD size = 0;
    // This first call only asks for the size: it fails, leaving the needed byte count in size.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    if (size == 0 || !GetTokenInformation(token, TokenUser, buffer.data(), size, &size))
        return {};
    // The SID pointer leads into buffer, so the bytes are copied out before buffer goes.
    const PSID sid = reinterpret_cast<TOKEN_USER *>(buffer.data())->User.Sid;
    const BYTE *bytes = static_cast<const BYTE *>(sid);
    return std::vector<BYTE>(bytes, bytes + GetLengthSid(sid));
}

std::vector<BYTE> &thisUser()
{
    static std::vector<BYTE> user = userOf(GetCurrentProcess());
    return user;
}

bool isThisUser(PSID sid)
{
    std::vector<BYTE> &user = thisUser();
    return sid && !user.empty() && IsValidSid(sid) && EqualSid(sid, user.data());
}

std::wstring sidText()
{
    std::vector<BYTE> &user = thisUser();
    if (user.empty())
        return std::wstring();
    LPWSTR text = nullptr;
    if (!ConvertSidToStringSidW(user.data(), &text))
        return std::wstring();
    std::wstring result(text);
    LocalFree(text);
    return result;
}

// A window that has gone leaves the caller's id at 0, for which OpenProcess fails, so the result
// is false.
bool windowOfThisUser(HWND window, DWORD *processId)
{
    GetWindowThreadProcessId(window, processId);
    const Handle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, *processId));
    if (!process)
        return false;
    std::vector<BYTE> user = userOf(process.get());
    return !user.empty() && isThisUser(user.data());
}

} // namespace

WindowsSingleInstance::WindowsSingleInstance(const wchar_t *applicationId)
    : name_(std::wstring(applicationId) + L"." + sidText())
{
}

WindowsSingleInstance::~WindowsSingleInstance()
{
    // The window goes before the mutex, so that a start which then becomes First finds no window
    // of this one left.
    if (window_)
        DestroyWindow(static_cast<HWND>(window_));
    if (mutex_)
        CloseHandle(mutex_);
}

WindowsSingleInstance::Role WindowsSingleInstance::claim(unsigned timeoutMs)
{
    if (thisUser().empty())
        return Role::Alone;
    // Local\ is this session's namespace: other sessions have their own.
    const std::wstring mutexName = L"Local\\" + name_;
    // Created without ownership: the claim is that the name exists, not that the lock is held.
    // Windows drops the name with its last handle, so a crashed first start leaves nothing behind.
    HANDLE mutex = CreateMutexW(nullptr, FALSE, mutexName.c_str());
    if (!mutex)
        return Role::Alone; // another user's object of that name, closed to us
    // No other system call may come between this and CreateMutexW, as it could overwrite the last
    // error.
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
        mutex_ = mutex;
        return Role::First;
    }
    // Kept open, this handle would hold the name even after the first start had ended.
    CloseHandle(mutex);

    // Whoever made the mutex, only a window of a process of this user is
    // trusted. The first start makes its window right after the mutex; give
    // it that long, within the time allowed.
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    do {
        HWND window = nullptr;
        // Each search resumes after the window found before; null starts again from the top.
        while ((window = FindWindowExW(HWND_MESSAGE, window, name_.c_str(), nullptr))) {
            DWORD processId = 0;
            if (!windowOfThisUser(window, &processId))
                continue;
            // This start came from the user, so it may pass the foreground on.
            AllowSetForegroundWindow(processId);
            COPYDATASTRUCT data{handOverMessage, 0, nullptr};
            DWORD_PTR answer = 0;
            const ULONGLONG now = GetTickCount64();
            // What is left of the time: with 5000 ms allowed and 1200 gone, 3800. Past the
            // deadline the unsigned difference would wrap round to a huge wait, hence 1.
            const UINT wait = now < deadline ? UINT(deadline - now) : 1;
            if (SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                    SMTO_ABORTIFHUNG | SMTO_BLOCK, wait, &answer) &&
                answer == DWORD_PTR(handOverAnswer))
                return Role::HandedOver;
        }
        Sleep(20);
    } while (GetTickCount64() < deadline);
    return Role::Alone;
}

bool WindowsSingleInstance::listen(Activated activated, void *context)
{
    if (!mutex_ || window_)
        return false;
    activated_ = activated;
    context_ = context;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = reinterpret_cast<WNDPROC>(&windowProcedure);
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = name_.c_str();
    // Destroying a window leaves its class registered, so a second object in the same process may
    // meet the class already there and can use it.
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return false;
    HWND window = CreateWindowExW(0, name_.c_str(), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  windowClass.hInstance, nullptr);
    if (!window)
        return false;
    // Until this is set, windowProcedure() finds no instance and answers WM_COPYDATA with 0;
    // messages sent during creation go on to DefWindowProcW.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    window_ = window;
    return true;
}

std::intptr_t __stdcall WindowsSingleInstance::windowProcedure(void *window, unsigned message,
                                                               std::uintptr_t wParam,
                                                               std::intptr_t lParam)
{
    const auto hwnd = static_cast<HWND>(window);
    if (message == WM_COPYDATA) {
        const auto *data = reinterpret_cast<const COPYDATASTRUCT *>(lParam);
        auto *instance =
            reinterpret_cast<WindowsSingleInstance *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (data && data->dwData == handOverMessage && instance && instance->activated_) {
            // The later start is blocked in its send until this returns, so the callback has to be
            // quick.
            instance->activated_(instance->context_);
            return handOverAnswer;
        }
        return 0;
    }
    return DefWindowProcW(hwnd, message, WPARAM(wParam), LPARAM(lParam));
}

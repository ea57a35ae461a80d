// Drives the Windows single-instance unit under Wine, one role per process:
//   first   claims, answers one later start, prints "activated" and ends
//   stuck   claims and makes its window, but never runs its message loop
//   second  claims and prints what it became
//   big     sends the running one the hand-over message with 1 MB of data
//           that it must not read, and prints whether it was answered
// Each prints "ready" once a later start can find it.
#include "app/WindowsSingleInstance.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const wchar_t applicationId[] = L"ru.tovix_cms.Launcher.Test";

void say(const char *text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}

// What a later start sends, with data of its own: the running launcher
// answers it and comes to the front, whatever the data.
int sendBig()
{
    const std::wstring prefix = std::wstring(applicationId) + L".";
    HWND window = nullptr;
    while ((window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr))) {
        wchar_t name[256] = {};
        GetClassNameW(window, name, 256);
        if (std::wstring(name).rfind(prefix, 0) == 0)
            break;
    }
    if (!window) {
        say("no window");
        return 1;
    }
    // Wine carries up to a few MB in one message.
    std::vector<char> data(1 << 20, '\x01');
    COPYDATASTRUCT message{0x54565831, DWORD(data.size()), data.data()};
    DWORD_PTR answer = 0;
    const bool sent =
        SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&message),
                            SMTO_ABORTIFHUNG | SMTO_BLOCK, 10000, &answer);
    say(sent && answer == 0x4f4b ? "answered" : "not answered");
    return 0;
}

void activated(void *context)
{
    *static_cast<bool *>(context) = true;
    PostQuitMessage(0);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    if (std::strcmp(argv[1], "big") == 0)
        return sendBig();
    WindowsSingleInstance instance(applicationId);
    if (std::strcmp(argv[1], "second") == 0) {
        const ULONGLONG started = GetTickCount64();
        const WindowsSingleInstance::Role role = instance.claim(2000);
        const char *names[] = {"first", "handed-over", "alone"};
        std::printf("%s after %llu ms\n", names[int(role)], GetTickCount64() - started);
        return 0;
    }
    if (instance.claim() != WindowsSingleInstance::Role::First) {
        say("not first");
        return 1;
    }
    bool wasActivated = false;
    if (!instance.listen(&activated, &wasActivated)) {
        say("cannot listen");
        return 1;
    }
    say("ready");
    if (std::strcmp(argv[1], "stuck") == 0) {
        Sleep(60000);
        return 0;
    }
    SetTimer(nullptr, 0, 60000, nullptr); // gives up in the end
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER)
            break;
        DispatchMessageW(&message);
    }
    say(wasActivated ? "activated" : "not activated");
    return wasActivated ? 0 : 1;
}

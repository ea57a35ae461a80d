// Prints, in UTF-8, the title of the window Windows holds as the foreground
// window: the one a program's activation request was granted to.
#include <windows.h>

#include <cstdio>

int main()
{
    wchar_t title[256] = L"";
    if (HWND window = GetForegroundWindow())
        GetWindowTextW(window, title, 256);
    char text[1024] = "";
    WideCharToMultiByte(CP_UTF8, 0, title, -1, text, sizeof text, nullptr, nullptr);
    std::puts(text);
    return 0;
}

/*
 * Leaves the choice of program for an address to Windows.
 */
#include "launcher/ShellOpen.h"

#include <windows.h>

#include <shellapi.h>

void ShellOpen(void *owner, const wchar_t *address)
{
    ShellExecuteW(static_cast<HWND>(owner), L"open", address, nullptr, nullptr, SW_SHOW);
}

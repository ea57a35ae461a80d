// Hands every address of the link catalogue to the Windows shell, the way
// OpenLink does on Windows, and lists them on standard output.
#include "launcher/LinkTable.h"
#include "launcher/ShellOpen.h"

#include <cstdio>
#include <string>

int main()
{
    for (const LinkTable::Entry &entry : LinkTable::entries) {
        const std::string address = LinkTable::addressOf(entry);
        // Every address is ASCII, so widening each byte is its UTF-16 form.
        const std::wstring wide(address.begin(), address.end());
        ShellOpen(nullptr, wide.c_str());
        std::printf("%s\n", address.c_str());
    }
    return 0;
}

#pragma once

// The Windows hand-off, without Qt: asks the shell to "open" `address` with
// its default handler, owned by the window `owner`, with no parameters and no
// directory, shown with SW_SHOW. The result is not examined.
void ShellOpen(void *owner, const wchar_t *address);

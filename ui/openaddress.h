// Opening an address from a configuration file in the user's browser or
// mail program.
#pragma once

#include <windows.h>

// Opens address with the shell's "open" verb (working directory: the
// current one) when it is a web or mail address (OSYS::IsOpenableAddress).
// Anything else is refused: a trace line, and an error box owned by owner
// that tells the user in their language. True when the shell opened it.
bool OpenAddress(HWND owner, const char* address);

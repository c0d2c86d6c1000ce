// The code page a mail's texts are in: the system's ANSI code page.
#include <windows.h>

#include "net/mailfields.h"

unsigned SystemAnsiCodePage() { return GetACP(); }

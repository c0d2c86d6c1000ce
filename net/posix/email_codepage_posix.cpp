// The host build has no ANSI code page; its texts are Western European.
#include "net/mailfields.h"

unsigned SystemAnsiCodePage() { return 1252; }

// The program's module over the Win32 API: its command line, the user's
// language, libraries and the strings of their resources.
#include <windows.h>

#include "foundation/language.h"
#include "foundation/log.h"
#include "osys/osys.h"

namespace OSYS {

STRING CommandLine() { return STRING(::GetCommandLineA()); }

int UserLanguage() { return static_cast<int>(::GetThreadLocale() & 0x3FF); }

void* LoadModule(const char* path) { return ::LoadLibraryA(path); }

STRING GetStringFromResource(int id, void* module) {
  char buffer[256];
  int length = ::LoadStringA(static_cast<HMODULE>(module), static_cast<UINT>(id), buffer, sizeof buffer);
  STRING text(length > 0 ? buffer : "<STR-ERR>");
  LogPrintfLevel(12, "OSYS::GetStringFromResource %d returns %s\n", id, text.Buffer);
  return text;
}

}  // namespace OSYS

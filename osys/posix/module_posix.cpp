// The program's module in the host build: no command line of the system's
// own, English, and no libraries to load.
#include "osys/osys.h"

namespace OSYS {

STRING CommandLine() { return STRING(""); }

int UserLanguage() { return 9; }

void* LoadModule(const char*) { return nullptr; }

void LoadOnlyCopies(const char*) {}

bool LoadedModules(DYNARRAY*) { return true; }

void RestrictLibrarySearch() {}

}  // namespace OSYS

// setup.exe: installer, uninstaller and order form in one program. The
// application frame owns the process and calls SetupMain.
#include <windows.h>

#include "foundation/app.h"
#include "osys/osys.h"
#include "entry/setupmain.h"

// The C runtime's start for a windowed program.
extern "C" int WinMainCRTStartup();

// The program's entry point (linked with --entry): the library search is
// narrowed to the system folder before the C runtime, a static constructor
// or anything else can load a library, so none is taken from the download
// folder or the current directory.
extern "C" int SetupEntry() {
  OSYS::RestrictLibrarySearch();
  return WinMainCRTStartup();
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showMode) {
  return APP::WinMain(instance, previous, commandLine, showMode, SetupMain);
}

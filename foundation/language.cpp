// Loading the language library and reading its strings.
#include <cstdlib>

#include "foundation/exitcodes.h"
#include "foundation/globals.h"
#include "foundation/home.h"
#include "foundation/language.h"
#include "foundation/log.h"
#include "osys/boxes.h"
#include "osys/osys.h"

// Reads from ResourceModule, which is the loaded language library once LoadLanguageLibrary
// succeeds.
STRING LanguageString(int id) { return OSYS::GetStringFromResource(id, ResourceModule); }

namespace {

STRING LibraryPath(const STRING& modulePath, const STRING& programName, int languageNumber) {
  // Home directory, "\\", programName and the library name for the number, joined in that order.
  return HomeDirectoryOf(modulePath) || "\\" || programName || LanguageLibraryName(languageNumber);
}

void* Load(const STRING& path) {
  void* module = OSYS::LoadModule(path.Buffer);
  LogPrintf("LoadLanguageLibrary %s: %s\n", path.Buffer, module != nullptr ? "loaded" : "missing");
  return module;
}

}  // namespace

void LoadLanguageLibrary(const STRING& modulePath, const STRING& programName) {
  STRING path = LibraryPath(modulePath, programName, LanguageNumber);
  void* module = Load(path);
  bool chosenIsEnglish = StrICmp(LanguageLibraryName(LanguageNumber), "english.dll") == 0;
  // A missing library other than english.dll gets one retry with number 9, and LanguageNumber
  // stays 9 even when that load fails too.
  if (module == nullptr && !chosenIsEnglish) {
    LanguageNumber = 9;
    path = LibraryPath(modulePath, programName, LanguageNumber);
    module = Load(path);
  }
  if (module == nullptr) {
    STRING text;
    text.Format("DLL not found:\r%s", path.Buffer);
    OSYS::ErrorBox(nullptr, "Korvex Application", text.Buffer);
    // No library strings are available, so a fixed text is shown and the process ends with 99.
    std::exit(ExitNoLanguage);
  }
  // Replaced only after a successful load, so LanguageString reads the language library from here
  // on.
  ResourceModule = module;
}

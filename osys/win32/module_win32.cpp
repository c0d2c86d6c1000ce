// The program's module over the Win32 API: its command line, the user's
// language, libraries and the strings of their resources.
#include <windows.h>
#include <tlhelp32.h>

#include "foundation/language.h"
#include "foundation/log.h"
#include <utility>
#include <vector>

#include "osys/file.h"
#include "osys/osys.h"
#include "osys/paths.h"

namespace OSYS {

namespace {

using SETDEFAULTDLLDIRECTORIES = BOOL(WINAPI*)(DWORD);

// A path the loader takes as it stands: a drive and a root ("C:\") or a
// share ("\\server\share"). Anything else it would look for.
bool IsFullPath(const char* path) {
  if (path == nullptr) return false;
  bool separator0 = path[0] == '\\' || path[0] == '/';
  bool separator1 = path[0] != 0 && (path[1] == '\\' || path[1] == '/');
  if (separator0 && separator1) return true;
  return path[0] != 0 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
}

// The libraries LoadModule may load once LoadOnlyCopies was called, and the
// handles that hold those it checked.
struct KNOWNCOPIES {
  bool Restricted = false;
  DYNARRAY Names;
  std::vector<File::FILEID> Ids;
  std::vector<File::HELDFILE> Holds;
};

KNOWNCOPIES& Known() {
  static KNOWNCOPIES known;
  return known;
}

// The library at path held, and true, when it is the listed copy of its name.
bool IsKnownCopy(const char* path) {
  KNOWNCOPIES& known = Known();
  STRING name = NamePart(path);
  for (int i = 0; i < known.Names.Count(); ++i) {
    if (StrICmp(known.Names.ItemAt(i)->Buffer, name.Buffer) != 0) continue;
    File::HELDFILE hold;
    if (!hold.Open(path, false) || !(hold.Id() == known.Ids[static_cast<std::size_t>(i)])) return false;
    known.Holds.push_back(std::move(hold));
    return true;
  }
  return false;
}

}  // namespace

void LoadOnlyCopies(const char* copies) {
  KNOWNCOPIES& known = Known();
  known.Restricted = true;
  DYNARRAY entries(STRING(copies != nullptr ? copies : ""), "|");
  for (int i = 0; i < entries.Count(); ++i) {
    STRING entry = *entries.ItemAt(i);
    int equals = entry.Pos("=");
    File::FILEID id;
    if (equals <= 0 || !File::ParseFileId(entry.Buffer + equals + 1, &id)) continue;
    known.Names.Add(entry.Left(equals));
    known.Ids.push_back(id);
  }
}

STRING CommandLine() { return STRING(::GetCommandLineA()); }

int UserLanguage() { return static_cast<int>(::GetThreadLocale() & 0x3FF); }

bool LoadedModules(DYNARRAY* paths) {
  HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, 0);
  if (snapshot == INVALID_HANDLE_VALUE) {
    LogPrintf("OSYS::LoadedModules no snapshot: error %lu\n", ::GetLastError());
    return false;
  }
  MODULEENTRY32 module{};
  module.dwSize = sizeof module;
  for (BOOL found = ::Module32First(snapshot, &module); found; found = ::Module32Next(snapshot, &module))
    paths->Add(STRING(module.szExePath));
  ::CloseHandle(snapshot);
  return true;
}

// No trace here: this runs before the C runtime has started.
void RestrictLibrarySearch() {
  HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
  auto restrict = reinterpret_cast<SETDEFAULTDLLDIRECTORIES>(
      reinterpret_cast<void*>(::GetProcAddress(kernel, "SetDefaultDllDirectories")));
  if (restrict != nullptr && restrict(LOAD_LIBRARY_SEARCH_SYSTEM32)) return;
  // A system without it: at least the current directory leaves the search.
  ::SetDllDirectoryA("");
}

void* LoadModule(const char* path) {
  if (!IsFullPath(path)) {
    LogPrintf("OSYS::LoadModule %s: refused, not a full path\n", path != nullptr ? path : "(null)");
    return nullptr;
  }
  if (Known().Restricted && !IsKnownCopy(path)) {
    LogPrintf("OSYS::LoadModule %s: refused, not a file the first pass wrote\n", path);
    return nullptr;
  }
  // The library's own imports come from its folder and the system folder.
  HMODULE module = ::LoadLibraryExA(path, nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  // Systems without these flags refuse them; there the library's folder comes first.
  if (module == nullptr && ::GetLastError() == ERROR_INVALID_PARAMETER)
    module = ::LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  return module;
}

STRING GetStringFromResource(int id, void* module) {
  char buffer[256];
  int length = ::LoadStringA(static_cast<HMODULE>(module), static_cast<UINT>(id), buffer, sizeof buffer);
  STRING text(length > 0 ? buffer : "<STR-ERR>");
  LogPrintfLevel(12, "OSYS::GetStringFromResource %d returns %s\n", id, text.Buffer);
  return text;
}

}  // namespace OSYS

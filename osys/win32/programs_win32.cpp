// The programs that hold a product's files, over Toolhelp, the Restart
// Manager and the window manager. The Restart Manager and the version
// resources live in libraries that are not among the system's known ones:
// they are loaded from the system folder by name when needed, never imported
// (an import would be looked for beside setup.exe first).
#include <windows.h>
#include <restartmanager.h>
#include <tlhelp32.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "foundation/log.h"
#include "osys/pathidentity.h"
#include "osys/programs.h"

namespace OSYS {

namespace {

// A function of a system library, loaded from the system folder only.
template <typename FUNCTION>
FUNCTION SystemFunction(const char* library, const char* name) {
  // GetModuleHandleA reuses a library that is already loaded. Only when none is loaded does
  // LoadLibraryExA search, and then only the system folder. Nothing here frees the module, so a
  // returned pointer stays usable for the rest of the run.
  HMODULE module = ::GetModuleHandleA(library);
  if (module == nullptr) module = ::LoadLibraryExA(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  return module == nullptr ? nullptr : reinterpret_cast<FUNCTION>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

// Turns "/" into "\\" and upper-cases ASCII letters only. It then drops trailing separators but
// keeps a drive root's, so "c:/Prog/" becomes "C:\\PROG" and "c:\\" stays "C:\\". A null path
// reads as "".
std::string Folded(const char* path) {
  std::string text(path != nullptr ? path : "");
  for (char& c : text) {
    if (c == '/') c = '\\';
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  while (text.size() > 3 && text.back() == '\\') text.pop_back();
  return text;
}

// True when path lies in folder (both folded).
bool LiesIn(const std::string& path, const std::string& folder) {
  // The path must be longer than the folder and begin with it. The next character must be a
  // separator unless the folder already ends in one. So "C:\\APP" holds "C:\\APP\\X" but not
  // "C:\\APPS\\X", "C:\\" holds "C:\\X", and a path equal to the folder is not held.
  if (folder.empty() || path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0) return false;
  return folder.back() == '\\' || path[folder.size()] == '\\';
}

// Gives "" when the process cannot be opened (it ended, or access is refused) or its image cannot
// be queried. On success size comes back as the count of characters written, which fixes the
// string's length.
std::string ImageOf(DWORD id) {
  HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
  if (process == nullptr) return {};
  char path[MAX_PATH * 4];
  DWORD size = sizeof path;
  std::string image = ::QueryFullProcessImageNameA(process, 0, path, &size) ? std::string(path, size) : std::string();
  ::CloseHandle(process);
  return image;
}

// Whether a file lies in the folder, by its path as given or, failing that,
// by what its folder is: another spelling of the same folder (a drive
// mapped onto another, a link, a short name) counts as well. Each folder of
// a module is resolved once.
class FOLDERTEST {
 public:
  // Spelled is the folder as given. Final is its final path with links followed; it stays empty
  // when FinalPath fails, and then Holds can match by spelling only.
  explicit FOLDERTEST(const char* folder) : Spelled(Folded(folder)) {
    STRING final = FinalPath(folder);
    if (final.Buffer != nullptr) Final = Folded(final.Buffer);
  }
  // The spelling is tried first. Otherwise only the file's directory is resolved, never the file
  // itself, and the answer is cached under the folded directory. That way many modules from one
  // directory cost a single FinalPath call.
  bool Holds(const std::string& path) {
    std::string file = Folded(path.c_str());
    if (Spelled.empty() || file.empty()) return false;
    if (LiesIn(file, Spelled)) return true;
    std::size_t cut = file.find_last_of('\\');
    if (cut == std::string::npos || Final.empty()) return false;
    std::string directory = file.substr(0, cut);
    auto known = Resolved.find(directory);
    if (known != Resolved.end()) return known->second;
    STRING final = FinalPath(directory.c_str());
    std::string resolved = final.Buffer != nullptr ? Folded(final.Buffer) : std::string();
    // The resolved directory counts when it is the folder's final path itself or lies beneath it.
    bool inside = !resolved.empty() && (resolved == Final || LiesIn(resolved, Final));
    Resolved.emplace(directory, inside);
    return inside;
  }

 private:
  std::string Spelled;
  std::string Final;
  // Folded directory to whether its final path lies in Final; it grows for as long as this
  // FOLDERTEST lives.
  std::map<std::string, bool> Resolved;
};

bool HasModuleIn(DWORD id, FOLDERTEST& folder) {
  // The snapshot covers both 64-bit and 32-bit modules. A process that cannot be snapshotted
  // counts as holding nothing. The loop stops at the first module found in the folder.
  HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32, id);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  MODULEENTRY32 module{};
  module.dwSize = sizeof module;
  bool found = false;
  for (BOOL more = ::Module32First(snapshot, &module); more && !found; more = ::Module32Next(snapshot, &module)) {
    found = folder.Holds(module.szExePath);
  }
  ::CloseHandle(snapshot);
  return found;
}

// The product name of the executable's version resource, or "".
std::string ProductNameOf(const std::string& image) {
  using SIZEFN = DWORD(WINAPI*)(LPCSTR, LPDWORD);
  using INFOFN = BOOL(WINAPI*)(LPCSTR, DWORD, DWORD, LPVOID);
  using QUERYFN = BOOL(WINAPI*)(LPCVOID, LPCSTR, LPVOID*, PUINT);
  // The three functions are looked up one by one. If any is missing, or there is no image path,
  // the product name is "".
  auto infoSize = SystemFunction<SIZEFN>("version.dll", "GetFileVersionInfoSizeA");
  auto info = SystemFunction<INFOFN>("version.dll", "GetFileVersionInfoA");
  auto query = SystemFunction<QUERYFN>("version.dll", "VerQueryValueA");
  if (infoSize == nullptr || info == nullptr || query == nullptr || image.empty()) return {};
  DWORD ignored = 0;
  DWORD size = infoSize(image.c_str(), &ignored);
  if (size == 0) return {};
  std::vector<char> block(size);
  if (!info(image.c_str(), 0, size, block.data())) return {};
  WORD* translation = nullptr;
  UINT length = 0;
  // The first language and code page pair picks the string table. Fewer than two WORDs means there
  // is no pair. For example, 0x0409 and 0x04b0 format the key
  // "\\StringFileInfo\\040904b0\\ProductName".
  if (!query(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<LPVOID*>(&translation), &length) ||
      length < 2 * sizeof(WORD))
    return {};
  char key[64];
  std::snprintf(key, sizeof key, "\\StringFileInfo\\%04x%04x\\ProductName", translation[0], translation[1]);
  char* name = nullptr;
  if (!query(block.data(), key, reinterpret_cast<LPVOID*>(&name), &length) || name == nullptr || length == 0) return {};
  return std::string(name);
}

// Takes the last level's name without its last extension, so "C:\\A\\tool.v2.exe" gives "tool.v2".
// With no separator, npos plus one wraps to 0 and the whole text is used. A name whose only dot
// leads, such as ".exe", is kept whole.
std::string FileTitle(const std::string& image) {
  std::string name = image.substr(image.find_last_of("\\/") + 1);
  std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Converts into a fixed 512-byte buffer. A name that does not fit fails the conversion and yields
// "".
std::string Narrow(const WCHAR* text) {
  char buffer[512];
  int n = ::WideCharToMultiByte(CP_ACP, 0, text, -1, buffer, sizeof buffer, nullptr, nullptr);
  return n > 0 ? std::string(buffer) : std::string();
}

// ---- The Restart Manager's session, from looking to restarting ----------

struct RESTARTMANAGER {
  decltype(&::RmStartSession) Start = nullptr;
  decltype(&::RmRegisterResources) Register = nullptr;
  decltype(&::RmGetList) List = nullptr;
  decltype(&::RmShutdown) Shutdown = nullptr;
  decltype(&::RmRestart) Restart = nullptr;
  decltype(&::RmEndSession) End = nullptr;
  DWORD Session = 0;
  bool Open = false;
  bool ShutSomeDown = false;

  // The lookup runs once, keyed on Start being null. A later call does not look up again; it only
  // reports whether all six functions were found.
  bool Available() {
    if (Start == nullptr) {
      Start = SystemFunction<decltype(Start)>("rstrtmgr.dll", "RmStartSession");
      Register = SystemFunction<decltype(Register)>("rstrtmgr.dll", "RmRegisterResources");
      List = SystemFunction<decltype(List)>("rstrtmgr.dll", "RmGetList");
      Shutdown = SystemFunction<decltype(Shutdown)>("rstrtmgr.dll", "RmShutdown");
      Restart = SystemFunction<decltype(Restart)>("rstrtmgr.dll", "RmRestart");
      End = SystemFunction<decltype(End)>("rstrtmgr.dll", "RmEndSession");
    }
    return Start != nullptr && Register != nullptr && List != nullptr && Shutdown != nullptr && Restart != nullptr &&
           End != nullptr;
  }

  // Ending the session also clears ShutSomeDown, so RmRestart is never called for a session that
  // was ended.
  void EndSession() {
    if (Open) End(Session);
    Open = false;
    ShutSomeDown = false;
  }
};

RESTARTMANAGER& Manager() {
  static RESTARTMANAGER manager;
  return manager;
}

// The programs the Restart Manager names for files; the session stays open
// for a shutdown and a restart.
std::vector<RM_PROCESS_INFO> RestartManagerHolders(const std::vector<STRING>& files) {
  RESTARTMANAGER& rm = Manager();
  if (files.empty() || !rm.Available()) return {};
  // Any earlier session is ended first, and every call starts a new one. Programs shut down
  // through an earlier session are no longer known to it.
  rm.EndSession();
  WCHAR key[CCH_RM_SESSION_KEY + 1] = {};
  DWORD status = rm.Start(&rm.Session, 0, key);
  if (status != ERROR_SUCCESS) {
    LogPrintf("OSYS::ProgramsHolding RmStartSession %lu\n", status);
    return {};
  }
  rm.Open = true;
  std::vector<std::wstring> wide;
  for (const STRING& file : files) {
    // When a conversion fails, a one-character buffer is cut to "". This keeps the names lined up
    // with the files.
    int n = ::MultiByteToWideChar(CP_ACP, 0, file.Buffer, -1, nullptr, 0);
    std::wstring name(n > 0 ? n : 1, L'\0');
    if (n > 0) ::MultiByteToWideChar(CP_ACP, 0, file.Buffer, -1, name.data(), n);
    name.resize(name.size() - 1);
    wide.push_back(std::move(name));
  }
  std::vector<LPCWSTR> names;
  for (const std::wstring& name : wide) names.push_back(name.c_str());
  // When registration fails, the session stays open with Open set until the next EndSession.
  status = rm.Register(rm.Session, static_cast<UINT>(names.size()), names.data(), 0, nullptr, 0, nullptr);
  if (status != ERROR_SUCCESS) {
    LogPrintf("OSYS::ProgramsHolding RmRegisterResources %lu\n", status);
    return {};
  }
  // RmGetList may need more room than it was given. Each of up to four tries grows the list to the
  // count needed plus four, in case more holders appear between calls: 8 slots with 11 needed
  // become 15. If all four tries fall short, the list is empty.
  std::vector<RM_PROCESS_INFO> found(8);
  for (int attempt = 0; attempt < 4; ++attempt) {
    UINT needed = 0, count = static_cast<UINT>(found.size());
    DWORD reasons = 0;
    status = rm.List(rm.Session, &needed, &count, found.data(), &reasons);
    if (status == ERROR_MORE_DATA) {
      found.resize(needed + 4);
      continue;
    }
    if (status != ERROR_SUCCESS) {
      LogPrintf("OSYS::ProgramsHolding RmGetList %lu\n", status);
      return {};
    }
    found.resize(count);
    return found;
  }
  return {};
}

// What a program has been asked so far: each window once.
struct ASKED {
  // Windows already sent WM_CLOSE, so that later passes skip them.
  std::vector<HWND> Windows;
  bool SawVisible = false;  // a shown window was asked
};

struct CLOSEREQUEST {
  DWORD Id;
  bool VisibleOnly;
  std::vector<HWND>* Asked;
  int Posted;
};

// Skips windows of other processes, owned windows and, when asked, hidden ones, so only the
// program's unowned top-level windows are closed. It always returns TRUE, so every window is
// enumerated.
BOOL CALLBACK AskWindowToClose(HWND window, LPARAM parameter) {
  auto* request = reinterpret_cast<CLOSEREQUEST*>(parameter);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner != request->Id || ::GetWindow(window, GW_OWNER) != nullptr) return TRUE;
  if (request->VisibleOnly && !::IsWindowVisible(window)) return TRUE;
  for (HWND asked : *request->Asked)
    if (asked == window) return TRUE;
  ::PostMessageA(window, WM_CLOSE, 0, 0);
  request->Asked->push_back(window);
  ++request->Posted;
  return TRUE;
}

// WM_CLOSE to the program's visible top-level windows not asked before, or,
// when it has shown none yet, to its hidden ones. Called again while the
// program starts: a program asked through a helper window it made first is
// asked again through the main window it makes later.
void PostClose(DWORD id, ASKED& asked) {
  CLOSEREQUEST request{id, true, &asked.Windows, 0};
  ::EnumWindows(AskWindowToClose, reinterpret_cast<LPARAM>(&request));
  // Once a visible window has been asked, hidden windows are never asked on later passes.
  asked.SawVisible = asked.SawVisible || request.Posted > 0;
  if (!asked.SawVisible) {
    request.VisibleOnly = false;
    ::EnumWindows(AskWindowToClose, reinterpret_cast<LPARAM>(&request));
  }
  if (request.Posted > 0)
    LogPrintf("OSYS::AskProgramsToClose %lu: WM_CLOSE to %d windows\n", static_cast<unsigned long>(id), request.Posted);
}

// Waits for the process until deadline (GetTickCount64); true when it ended.
bool EndsBy(DWORD id, ULONGLONG deadline) {
  // Opening fails with ERROR_INVALID_PARAMETER when no process has that id, and that counts as
  // ended. Any other failure, such as access being refused, counts as still running. A deadline
  // already passed makes a zero-length poll.
  HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, id);
  if (process == nullptr) return ::GetLastError() == ERROR_INVALID_PARAMETER;  // no such process any more
  ULONGLONG now = ::GetTickCount64();
  DWORD wait = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
  bool ended = ::WaitForSingleObject(process, wait) == WAIT_OBJECT_0;
  ::CloseHandle(process);
  return ended;
}

}  // namespace

// Gathers holders in two steps. The Restart Manager names those of the files; then every process
// whose image or any module lies in the folder is added, skipping ids already found. This process
// and ignored ids are left out throughout. A name comes from the Restart Manager, else from the
// product name, else from the file's title.
std::vector<RUNNINGPROGRAM> ProgramsHolding(const char* folder, const std::vector<STRING>& files,
                                            const std::vector<std::uint32_t>& ignored) {
  std::vector<RUNNINGPROGRAM> programs;
  const DWORD self = ::GetCurrentProcessId();
  auto isIgnored = [&ignored](DWORD id) {
    for (std::uint32_t other : ignored)
      if (other == id) return true;
    return false;
  };
  for (const RM_PROCESS_INFO& info : RestartManagerHolders(files)) {
    if (info.Process.dwProcessId == self || isIgnored(info.Process.dwProcessId)) continue;
    RUNNINGPROGRAM program;
    program.Id = info.Process.dwProcessId;
    program.Image = STRING(ImageOf(program.Id).c_str());
    program.Name = STRING(Narrow(info.strAppName).c_str());
    program.FromRestartManager = true;
    program.Restartable = info.bRestartable != FALSE;
    programs.push_back(program);
  }

  FOLDERTEST within(folder);
  HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return programs;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = ::Process32First(snapshot, &entry); more; more = ::Process32Next(snapshot, &entry)) {
    DWORD id = entry.th32ProcessID;
    if (id == 0 || id == self || isIgnored(id)) continue;
    bool known = false;
    // An id the Restart Manager already named is not added a second time.
    for (const RUNNINGPROGRAM& program : programs) known = known || program.Id == id;
    if (known) continue;
    std::string image = ImageOf(id);
    if (!within.Holds(image) && !HasModuleIn(id, within)) continue;
    RUNNINGPROGRAM program;
    program.Id = id;
    program.Image = STRING(image.c_str());
    programs.push_back(program);
  }
  ::CloseHandle(snapshot);

  for (RUNNINGPROGRAM& program : programs) {
    std::string image = program.Image.Buffer != nullptr ? program.Image.Buffer : "";
    // With no image path, FileTitle keeps ".exe" whole because its dot leads.
    if (image.empty()) image = std::string(".exe");
    if (program.Name.StrLen == 0) program.Name = STRING(ProductNameOf(image).c_str());
    if (program.Name.StrLen == 0) program.Name = STRING(FileTitle(image).c_str());
    LogPrintf("OSYS::ProgramsHolding %lu %s (%s)%s\n", static_cast<unsigned long>(program.Id), program.Name.Buffer,
              program.Image.Buffer, program.FromRestartManager ? ", Restart Manager" : "");
  }
  return programs;
}

// The parent id recorded in the snapshot for this process. It is 0 when the snapshot fails or this
// process is not in it.
std::uint32_t ParentProgramId() {
  HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  std::uint32_t parent = 0;
  const DWORD self = ::GetCurrentProcessId();
  for (BOOL more = ::Process32First(snapshot, &entry); more; more = ::Process32Next(snapshot, &entry)) {
    if (entry.th32ProcessID == self) parent = entry.th32ParentProcessID;
  }
  ::CloseHandle(snapshot);
  return parent;
}

// A deadline of 0 polls without waiting. A process that cannot be opened for any reason except
// that it is gone counts as running.
bool ProgramRunning(std::uint32_t id) { return !EndsBy(id, 0); }

std::vector<RUNNINGPROGRAM> AskProgramsToClose(const std::vector<RUNNINGPROGRAM>& programs, unsigned waitMs) {
  RESTARTMANAGER& rm = Manager();
  bool managed = false;
  for (const RUNNINGPROGRAM& program : programs) managed = managed || program.FromRestartManager;
  // RmShutdown runs only when some program came from the Restart Manager and ProgramsHolding's
  // session is still open.
  if (managed && rm.Open) {
    DWORD status = rm.Shutdown(rm.Session, 0, nullptr);
    LogPrintf("OSYS::AskProgramsToClose RmShutdown %lu\n", status);
    rm.ShutSomeDown = status == ERROR_SUCCESS;
  }
  // A program still starting is asked again through each window it makes.
  std::vector<ASKED> asked(programs.size());
  const ULONGLONG deadline = ::GetTickCount64() + waitMs;
  for (;;) {
    bool allEnded = true;
    for (std::size_t i = 0; i < programs.size(); ++i) {
      // Programs the Restart Manager shut down get no WM_CLOSE. The others are asked again on each
      // pass, 100 ms apart, until all have ended or waitMs has passed. There is at least one pass
      // even when waitMs is 0.
      bool shutDown = programs[i].FromRestartManager && rm.ShutSomeDown;
      bool ended = EndsBy(programs[i].Id, 0);
      if (!shutDown && !ended) PostClose(programs[i].Id, asked[i]);
      allEnded = allEnded && ended;
    }
    if (allEnded || ::GetTickCount64() >= deadline) break;
    ::Sleep(100);
  }
  std::vector<RUNNINGPROGRAM> staying;
  for (const RUNNINGPROGRAM& program : programs) {
    // A last poll after the loop; every program still running is returned.
    if (!EndsBy(program.Id, 0)) staying.push_back(program);
  }
  return staying;
}

// Terminates with exit code 1 and waits up to waitMs for the end. A process already gone counts as
// ended.
bool EndProgram(std::uint32_t id, unsigned waitMs) {
  HANDLE process = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
  if (process == nullptr) return ::GetLastError() == ERROR_INVALID_PARAMETER;
  bool ended = ::TerminateProcess(process, 1) && ::WaitForSingleObject(process, waitMs) == WAIT_OBJECT_0;
  ::CloseHandle(process);
  LogPrintf("OSYS::EndProgram %lu %s\n", static_cast<unsigned long>(id), ended ? "ended" : "still running");
  return ended;
}

void RestartClosedPrograms() {
  RESTARTMANAGER& rm = Manager();
  if (!rm.Open) return;
  // RmRestart is called only after a successful RmShutdown. The session is ended either way.
  if (rm.ShutSomeDown) LogPrintf("OSYS::RestartClosedPrograms RmRestart %lu\n", rm.Restart(rm.Session, 0, nullptr));
  rm.EndSession();
}

bool HoldSystemMutex(const char* name) {
  // The error is read straight after CreateMutexA. ERROR_ALREADY_EXISTS comes with a handle to a
  // mutex made earlier. A null handle with ERROR_ACCESS_DENIED means the mutex exists but cannot
  // be opened. On success the handle is deliberately left open.
  HANDLE mutex = ::CreateMutexA(nullptr, FALSE, name);
  DWORD error = ::GetLastError();
  if (mutex != nullptr && error != ERROR_ALREADY_EXISTS) return true;  // held until the process ends
  if (mutex == nullptr && error != ERROR_ACCESS_DENIED) {
    // Not a mutex someone else made: nothing to wait for; the run goes on.
    LogPrintf("OSYS::HoldSystemMutex %s: cannot be made (%lu)\n", name, error);
    return true;
  }
  if (mutex != nullptr) ::CloseHandle(mutex);
  LogPrintf("OSYS::HoldSystemMutex %s: held elsewhere (%lu)\n", name, error);
  return false;
}

}  // namespace OSYS

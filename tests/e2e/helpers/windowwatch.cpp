// windowwatch: records every top-level window that a program the test
// starts shows, for as long as the watch runs, so that a test of an
// unattended run sees a box even when it came and went between two looks at
// the desktop. A global message hook (windowwatch_hook.dll beside this
// program) is loaded into every process that handles a message meanwhile;
// it appends a line for each top-level window being shown to the file
// named by HALVIX_WINDOW_RECORD (which the test exports, so the programs it
// starts inherit it).
//
//   windowwatch FILE    empties FILE, installs the hook, then waits (FILE
//                       must be HALVIX_WINDOW_RECORD; the test waits for
//                       the line "watching" before it starts the program)
//                       until "windowwatch -stop" is run; then a line for
//                       every visible top-level window that was not there
//                       when it began ("left pid=P class=C title=T") and
//                       the last line "end". A record without "end" did
//                       not see the whole run.
//   windowwatch -stop   ends the running watch (exit code 0 when one was
//                       running).
#include <windows.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

const char* const StopEventName = "HalvixWindowWatchStop";
const char* RecordFile = nullptr;
std::set<HWND> ShownAtStart;

void Append(const std::string& line) {
  HANDLE out = CreateFileA(RecordFile, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(out, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(out);
}

std::string Describe(HWND window) {
  char className[256] = "", title[256] = "";
  DWORD process = 0;
  GetClassNameA(window, className, sizeof className);
  GetWindowTextA(window, title, sizeof title);
  GetWindowThreadProcessId(window, &process);
  char line[700];
  std::snprintf(line, sizeof line, "pid=%lu class=%s title=%s", process, className, title);
  return line;
}

BOOL CALLBACK RememberVisible(HWND window, LPARAM) {
  if (IsWindowVisible(window)) ShownAtStart.insert(window);
  return TRUE;
}

BOOL CALLBACK ReportLeft(HWND window, LPARAM) {
  if (IsWindowVisible(window) && ShownAtStart.count(window) == 0) Append("left " + Describe(window) + "\n");
  return TRUE;
}

int Stop() {
  HANDLE stop = OpenEventA(EVENT_MODIFY_STATE, FALSE, StopEventName);
  if (stop == nullptr) {
    std::fprintf(stderr, "windowwatch: no watch is running\n");
    return 1;
  }
  SetEvent(stop);
  CloseHandle(stop);
  return 0;
}

// The hook library beside this program.
HMODULE LoadHookLibrary() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string library(path, length);
  library = library.substr(0, library.find_last_of('\\') + 1) + "windowwatch_hook.dll";
  return LoadLibraryA(library.c_str());
}

int Watch(const char* file) {
  RecordFile = file;
  HANDLE stop = CreateEventA(nullptr, TRUE, FALSE, StopEventName);
  if (stop == nullptr || GetLastError() == ERROR_ALREADY_EXISTS) {
    std::fprintf(stderr, "windowwatch: another watch is running\n");
    return 1;
  }
  HANDLE empty = CreateFileA(file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  if (empty == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "windowwatch: cannot write %s\n", file);
    return 1;
  }
  CloseHandle(empty);
  HMODULE library = LoadHookLibrary();
  HOOKPROC proc = library != nullptr ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(library, "WatchShownWindows"))) : nullptr;
  HHOOK hook = proc != nullptr ? SetWindowsHookExA(WH_CALLWNDPROC, proc, library, 0) : nullptr;
  if (hook == nullptr) {
    std::fprintf(stderr, "windowwatch: no hook, error %lu\n", GetLastError());
    return 1;
  }
  EnumWindows(RememberVisible, 0);
  std::printf("watching\n");
  std::fflush(stdout);
  for (;;) {
    DWORD woken = MsgWaitForMultipleObjects(1, &stop, FALSE, INFINITE, QS_ALLINPUT);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    if (woken == WAIT_OBJECT_0) break;
  }
  UnhookWindowsHookEx(hook);
  EnumWindows(ReportLeft, 0);
  Append("end\n");
  CloseHandle(stop);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "-stop") return Stop();
  if (argc == 2) return Watch(argv[1]);
  std::fprintf(stderr, "usage: windowwatch FILE | windowwatch -stop\n");
  return 125;
}
